/*
 * Reads a sensor's two limits by applying one reader to section Min and then Max, keeping the
 * switch and the number apart so a caller can tell a limit switched off from one left empty.
 */
#include "alarms/SensorLimits.h"

#include "model/NumberFormat.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

SensorLimit readLimit(const IniFile& limits, const QString& section, const QString& key) {
  SensorLimit limit;
  limit.on = limits.readYes(section, key + QStringLiteral("_On"), QString());
  limit.given = parseNumber(limits.readString(section, key + QStringLiteral("_Val")), limit.value);
  // Gives a limit without a number a defined value, whatever the failed parse left there.
  if (!limit.given) limit.value = 0;
  return limit;
}

}  // namespace

SensorLimits ReadSensorLimits(const IniFile& limits, const QString& key) {
  return {readLimit(limits, QStringLiteral("Min"), key), readLimit(limits, QStringLiteral("Max"), key)};
}

}  // namespace dalvo
