// The process store: one parameter file (.ini) and one sample file (.bin) per process in the
// Data folder, their readers, the sample access shared by every viewer, and deletion.
#pragma once
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "model/ProcessLayout.h"

namespace dalvo {

// Section and key names of the parameter file.
inline constexpr char kProcParam[] = "ProcParam";
inline constexpr char kNoteSection[] = "Note";
inline constexpr char kCommentKey[] = "Comment";

enum class StopState { None = 0, Recording = 1, Stopped = 2 };

ProcessLayout ReadLayout(const QString& iniPath);
int CountChannels(const ProcessLayout& layout);
// Start date-time in days; defaults 1.1.2000 for missing or impossible dates.
double ReadStart(const QString& iniPath);
StopState ReadStopState(const QString& iniPath);
// Period in days; 0 when missing or unreadable.
double ReadPeriod(const QString& iniPath);
// The comment with every stored 0x01 turned back into CR LF.
QString ReadComment(const QString& iniPath);
bool WriteComment(const QString& iniPath, const QString& text);
QString EncodeComment(const QString& text);
QString DecodeComment(const QString& stored);
QString SampleFilePath(const QString& iniPath);

// Parses one "Adapter.." value into a slot (number left to the caller).
void ParseAdapterValue(const QString& value, AdapterSlot& slot);

// Time of the last sample: `start` with AddPeriod applied point - 1 times (the start itself for
// point 0 or 1), summed step by step exactly as stored stop times were computed.
double LastSampleTime(double start, std::uint8_t periodCode, int point);

// Base name YYMMDD_hhmm of a process started at the given fields.
QString ProcessBaseName(int year, int month, int day, int hour, int minute);
// True for names of the form ??????_????.ext (ext compared case-insensitively).
bool IsProcessFileName(const QString& fileName, const QString& extension);

// Read access to the rows of a sample file, opened shared so the acquisition can append while a
// viewer reads. Rows beyond what the file holds read as the "no value" pattern 0xFFFFFFFF.
class SampleFile {
 public:
  bool open(const QString& binPath, int valuesPerRow);
  void close();
  bool isOpen() const { return file_.isOpen(); }
  int valuesPerRow() const { return values_; }
  // Whole rows the file holds now.
  qint64 rowsOnDisk() const;
  // Copies row `row` into `out` (valuesPerRow words). Returns false (and fills with the no-value
  // pattern) when the row is not, or not wholly, in the file.
  bool readRow(qint64 row, std::uint32_t* out);
  float value(qint64 row, int index);

 private:
  QFile file_;
  int values_ = 0;
  qint64 cachedRow_ = -1;
  std::vector<std::uint32_t> cache_;
};

float WordToFloat(std::uint32_t bits);
inline constexpr std::uint32_t kNoValueBits = 0xFFFFFFFFu;

// Deletes the parameter file, then the sample file; returns the full paths that could not be
// deleted (each is reported to the user on its own). A file that does not exist is no failure.
QStringList DeleteProcess(const QString& iniPath);

}  // namespace dalvo
