// The start-up reading of the units file.
#include "model/UnitSettingsFile.h"

#include "platform/IniFile.h"

namespace dalvo {

// Translates the four unit texts of the file into the setting numbers that unit names, ranges and
// conversions switch on. A default text passes through the same comparisons as a stored one, so a
// missing AirPressure gives 5, while an unrecognised text there falls through to 1, pascals.
UnitSettings ReadUnitSettings(const QString& dimensionsFile) {
  IniFile ini(dimensionsFile);
  const QString section = QStringLiteral("Dimensions");
  UnitSettings u;
  u.temperature = ini.readString(section, QStringLiteral("Temperature"), QStringLiteral("C")) == QLatin1String("F") ? 2 : 1;
  const QString p = ini.readString(section, QStringLiteral("AirPressure"), QStringLiteral("mmHg"));
  u.pressure = p == QLatin1String("hPa") ? 2 : p == QLatin1String("mbar") ? 3 : p == QLatin1String("kPa") ? 4
               : p == QLatin1String("mmHg")                                  ? 5
                                                                              : 1;
  u.length = ini.readString(section, QStringLiteral("Length"), QStringLiteral("mm")) == QLatin1String("Inch") ? 2 : 1;
  const QString a = ini.readString(section, QStringLiteral("Inclination"), QStringLiteral("Degree"));
  // A missing key gives 1, but any unrecognised text gives 3, degrees-minutes-seconds.
  u.angle = a == QLatin1String("Degree") ? 1 : a == QLatin1String("Minutes") ? 2 : 3;
  return u;
}

}  // namespace dalvo
