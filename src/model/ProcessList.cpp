// Building the process list from the Data folder.
#include "model/ProcessList.h"

#include <QDir>
#include <QFile>

#include "model/MonthNames.h"
#include "model/ProcessStore.h"
#include "platform/FileReplacement.h"
#include "platform/IniFile.h"

namespace dalvo {

// Builds text such as "5 марта 2024, 09:30 - 6 марта 2024, 10:00" piece by piece, each piece
// bringing its own separator. A missing StartDay gives an empty string, which ListStoredProcesses
// takes as the sign to leave the file out.
QString ProcessListLine(const QString& iniPath) {
  IniFile ini(iniPath);
  auto text = [&](const char* key) { return ini.readString(kProcParam, QString::fromLatin1(key)); };
  const QString startDay = text("StartDay");
  if (startDay.isEmpty()) return {};
  QString line = startDay + QLatin1Char(' ') + monthName(ini.readInteger(kProcParam, QStringLiteral("StartMonth"), 1)) +
                 QLatin1Char(' ');
  if (const QString y = text("StartYear"); !y.isEmpty()) line += y + QStringLiteral(", ");
  if (const QString t = text("StartTime"); !t.isEmpty()) line += t + QStringLiteral(" - ");
  if (const QString d = text("StopDay"); !d.isEmpty()) line += d;
  // The month is tested as text first because readInteger would fall back to 1 and print January
  // for a process that has no stop month yet.
  if (!text("StopMonth").isEmpty())
    line += QLatin1Char(' ') + monthName(ini.readInteger(kProcParam, QStringLiteral("StopMonth"), 1)) + QLatin1Char(' ');
  if (const QString y = text("StopYear"); !y.isEmpty()) line += y + QStringLiteral(", ");
  if (const QString t = text("StopTime"); !t.isEmpty()) line += t;
  return line;
}

// The one-letter extensions match only names of exactly 13 characters, so the .ini and .bin files
// of stored processes do not qualify. A file that cannot be removed is passed over silently.
void RemoveLeftoverTemporaries(const QString& dataDir) {
  const QDir dir(dataDir);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (IsProcessFileName(name, QStringLiteral("i")) || IsProcessFileName(name, QStringLiteral("b")) ||
        IsReplacementTemporary(name))
      QFile::remove(dir.filePath(name));
}

ProcessListing ListStoredProcesses(const QString& dataDir) {
  ProcessListing listing;
  const QDir dir(dataDir);
  QStringList names;
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    if (IsProcessFileName(name, QStringLiteral("ini"))) names << name;
  // Base names begin with two-digit year, month and day, so the order by name is also the order by
  // start time.
  names.sort(Qt::CaseInsensitive);
  for (const QString& name : names) {
    const QString line = ProcessListLine(dir.filePath(name));
    if (line.isEmpty()) continue;
    // Both lists grow together, so index k in one belongs to index k in the other; a skipped file
    // enters neither.
    listing.fileNames << name;
    listing.lines << line;
  }
  return listing;
}

// This one deletes files before it lists; a caller that only wants to look uses
// ListStoredProcesses.
ProcessListing BuildProcessList(const QString& dataDir) {
  RemoveLeftoverTemporaries(dataDir);
  return ListStoredProcesses(dataDir);
}

}  // namespace dalvo
