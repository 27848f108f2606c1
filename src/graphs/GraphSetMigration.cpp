// Graph-set migration out of the settings file. Each set file is written in one piece (CP1251,
// CR LF, through the program's write routine), since a set can hold a thousand keys.
#include "graphs/GraphSetMigration.h"

#include "model/ProgramPaths.h"
#include "platform/Cp1251.h"
#include "platform/FileReplacement.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

constexpr int kGraphSets = 40;
constexpr int kGraphsPerSet = 256;

bool writeWhole(const QString& path, const QString& text) {
  return !ReplaceFile(path, toCp1251(text), LinkPolicy::Refuse).failed();  // Config/ is never written through a link
}

}  // namespace

int MigrateGraphSets(IniFile& settings, const ProgramPaths& paths) {
  int moved = 0;
  for (int n = 1; n <= kGraphSets; ++n) {
    const QString section = QStringLiteral("GrSet") + QString::number(n);
    if (settings.readString(section, QStringLiteral("Title")).isEmpty() &&
        settings.readString(section, QStringLiteral("G1")).isEmpty())
      continue;
    QString text = QLatin1Char('[') + section + QStringLiteral("]\r\n");
    auto copy = [&](const QString& key) {
      const QString value = settings.readString(section, key);
      if (!value.isEmpty()) text += key + QLatin1Char('=') + value + QStringLiteral("\r\n");
    };
    copy(QStringLiteral("Title"));
    for (int j = 1; j <= kGraphsPerSet; ++j) {
      const QString g = QStringLiteral("G") + QString::number(j);
      for (const char* suffix : {"", "Name", "Axis", "Color"}) copy(g + QLatin1String(suffix));
    }
    if (!writeWhole(paths.graphSetFile(n), text)) continue;
    settings.eraseSection(section);
    ++moved;
  }
  return moved;
}

}  // namespace dalvo
