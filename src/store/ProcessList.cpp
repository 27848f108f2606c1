// Building the process list from the Data folder.
#include "store/ProcessList.h"

#include <QDir>

#include "model/MonthNames.h"
#include "store/ProcessStore.h"
#include "platform/IniFile.h"
#include "store/ParameterKeys.h"

namespace dalvo {

// Builds the process list by filtering the folder's file names, sorting them and turning each
// parameter file into one line of text. The line is pieced together from the stored texts, not
// from a decoded date; only the month numbers become names. A file whose line comes back empty is
// dropped together with its name, so both lists stay paired by index.
QString ProcessListLine(const QString& iniPath, const TextContext& text) {
  using namespace params;
  IniFile ini(iniPath);
  auto stored = [&](const char* key) { return ini.readString(kProcessSection, QString::fromLatin1(key)); };
  auto month = [&](const char* key) {
    return monthName(ini.readInteger(kProcessSection, QString::fromLatin1(key), 1), text.language);
  };
  const QString startDay = stored(kStartDay);
  if (startDay.isEmpty()) return {};
  QString line = startDay + QLatin1Char(' ') + month(kStartMonth) + QLatin1Char(' ');
  if (const QString y = stored(kStartYear); !y.isEmpty()) line += y + QStringLiteral(", ");
  if (const QString t = stored(kStartTime); !t.isEmpty()) line += t + QStringLiteral(" - ");
  if (const QString d = stored(kStopDay); !d.isEmpty()) line += d;
  // The raw key is tested first because month() asks for 1 as its fallback: a process still
  // recording is stored with a stop time but no stop date, and would otherwise show the first
  // month.
  if (!stored(kStopMonth).isEmpty()) line += QLatin1Char(' ') + month(kStopMonth) + QLatin1Char(' ');
  if (const QString y = stored(kStopYear); !y.isEmpty()) line += y + QStringLiteral(", ");
  if (const QString t = stored(kStopTime); !t.isEmpty()) line += t;
  return line;
}

ProcessListing BuildProcessList(const QString& dataDir, const TextContext& text) {
  ProcessListing listing;
  const QDir dir(dataDir);
  QStringList names;
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    if (IsProcessFileName(name, QStringLiteral("ini"))) names << name;
  names.sort(Qt::CaseInsensitive);
  for (const QString& name : names) {
    const QString line = ProcessListLine(dir.filePath(name), text);
    if (line.isEmpty()) continue;
    listing.fileNames << name;
    listing.lines << line;
  }
  return listing;
}

}  // namespace dalvo
