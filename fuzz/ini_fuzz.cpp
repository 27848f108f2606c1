// Fuzz target for settings-file reading: every section and key of any file can be read, and
// writing one key keeps what every other key reads.
#include <QMap>

#include "FuzzFile.h"
#include "platform/IniFile.h"

using namespace dalvo;
using namespace dalvo::fuzz;

namespace {

// The section the target writes to. readAll skips it, so neither the write nor an input that
// already has this section disturbs the comparison.
const QString kSection = QStringLiteral("DalvoFuzz");
const QString kKey = QStringLiteral("Written");

QMap<QString, QString> readAll(const IniFile& ini) {
  QMap<QString, QString> values;
  for (const QString& section : ini.sections()) {
    if (section.compare(kSection, Qt::CaseInsensitive) == 0) continue;
    for (const QString& key : ini.sectionKeys(section)) {
      const QString value = ini.readString(section, key);
      // The results of these calls are dropped: the reads only have to survive whatever text the
      // value holds.
      ini.readInteger(section, key, 0);
      ini.readYes(section, key);
      ini.readLeadingY(section, key);
      ini.readString(section, key, {}, 79);
      // Lower case makes spellings that differ only in case share one entry. The line break keeps
      // section "ab" with key "c" apart from "a" with "bc".
      values.insert(section.toLower() + QLatin1Char('\n') + key.toLower(), value);
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = scratchFolder() + QStringLiteral("/settings.ini");
  writeInput(path, data, size);
  IniFile ini(path);
  const QMap<QString, QString> before = readAll(ini);
  // The value has spaces and an equals sign of its own, so reading it back shows that it is not
  // cut there.
  require(ini.writeString(kSection, kKey, QStringLiteral("value = kept")), "a key can be written");
  require(ini.readString(kSection, kKey) == QStringLiteral("value = kept"), "the written key reads back");
  require(readAll(ini) == before, "writing one key keeps every other key");
  return 0;
}
