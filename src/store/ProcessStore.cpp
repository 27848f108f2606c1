// Single-value readers of the stored pair (each reads the process through ProcessFile), the
// names of stored files, and deletion.
#include "store/ProcessStore.h"

#include <QFile>
#include <QFileInfo>

#include "model/Measurement.h"
#include "platform/IniFile.h"

namespace dalvo {

// Answers single questions about a stored pair, names its files and deletes them. The layout comes
// straight from the parameter file, while the start, stop state, period and comment readers each
// build a whole ProcessFile and drop it. Nothing is kept between calls, so two calls may see
// different states of a process that is being written.
ProcessLayout ReadLayout(const QString& iniPath) { return ReadProcessLayout(IniFile(iniPath)); }

int CountChannels(const ProcessLayout& layout) { return int(ChannelsOf(layout).size()); }

double ReadStart(const QString& iniPath) { return ProcessFile::read(iniPath).start(); }

StopState ReadStopState(const QString& iniPath) { return ProcessFile::read(iniPath).stopState(); }

double ReadPeriod(const QString& iniPath) { return ProcessFile::read(iniPath).period(); }

QString ReadComment(const QString& iniPath) { return ProcessFile::read(iniPath).comment(); }

double LastSampleTime(double start, std::uint8_t periodCode, int point) {
  double t = start;
  // Counting from 1 adds one period fewer than there are samples: point 3 adds two.
  for (int k = 1; k < point; ++k) t = AddPeriod(periodCode, t);
  return t;
}

QString ProcessBaseName(int year, int month, int day, int hour, int minute) {
  auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
  // Years 2000 to 2099 keep the name at 11 characters: 14.5.2020 09:30 gives 200514_0930.
  return two(year - 2000) + two(month) + two(day) + QLatin1Char('_') + two(hour) + two(minute);
}

bool IsProcessFileName(const QString& fileName, const QString& extension) {
  // The length test also keeps the fixed indexes below in range.
  if (fileName.size() != 11 + 1 + extension.size()) return false;
  if (fileName[6] != QLatin1Char('_') || fileName[11] != QLatin1Char('.')) return false;
  return fileName.mid(12).compare(extension, Qt::CaseInsensitive) == 0;
}

QStringList DeleteProcess(const QString& iniPath) {
  QStringList failed;
  for (const QString& path : {iniPath, SampleFilePath(iniPath)}) {
    if (QFileInfo::exists(path) && !QFile::remove(path)) failed << QFileInfo(path).absoluteFilePath();
  }
  return failed;
}

}  // namespace dalvo
