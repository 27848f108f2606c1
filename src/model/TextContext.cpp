// Sensor names from the names file, and the user's text context of a program folder.
#include "model/TextContext.h"

#include <QFileInfo>

#include "desktop/SettingsKeys.h"
#include "model/ProgramPaths.h"
#include "model/UnitSettingsFile.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {
constexpr int kNameMaxLength = 255;
}  // namespace

QString SensorNames::nameOf(std::uint8_t adapter, int sensor) const {
  if (file_.isEmpty() || !QFileInfo::exists(file_)) return {};
  return IniFile(file_).readString(QStringLiteral("Alias"), SensorNameKey(adapter, sensor), QString(), kNameMaxLength);
}

int StoredLanguage(const ProgramPaths& paths) {
  const QString stored = IniFile(paths.settingsFile()).readString(keys::kConfig, keys::kLangId);
  return stored == QLatin1String("Eng") ? LangEnglish : LangRussian;
}

TextContext ReadTextContext(const ProgramPaths& paths) {
  return {StoredLanguage(paths), ReadUnitSettings(paths.dimensionsFile()), SensorNames(paths.aliasFile())};
}

}  // namespace dalvo
