// Writing a process into the store: a new pair goes through two temporaries that replace the
// old pair only when complete; a process still recording is extended in place.
#pragma once
#include <QFile>
#include <QString>
#include <memory>

#include "model/DateTime.h"
#include "model/Measurement.h"
#include "model/ProcessLayout.h"
#include "store/ProcessFile.h"

namespace dalvo {

class IniFile;

// What the parameter file of a process says, as the writer stores it: the shape ProcessFile
// reads back.
struct ProcessRecord {
  DateTimeFields startFields;  // written as StartTime, StartDay, StartMonth, StartYear
  double start = 0;            // the same in days; the stop time is counted from it
  PeriodCode period = 0;
  // Recording stores the stop time "???"; otherwise the time of the last sample is stored.
  StopState stopState = StopState::Stopped;
  qint64 point = 0;
  // Adapters in slot order: number, exclusion mask and type codes up to the first "no sensor".
  ProcessLayout layout;
};

// The four paths of one process: Data/<base>.i, .b (temporaries), .ini, .bin.
struct ProcessPaths {
  QString temporaryParams, temporarySamples, params, samples;
  static ProcessPaths forBase(const QString& dataDir, const QString& baseName);
};

// The comment a newly stored process gets: "New process. Downloaded d.mm.yyyy, hh:mm".
QString NewProcessComment(double savedAt);

class ProcessWriter {
 public:
  explicit ProcessWriter(ProcessPaths paths);
  ~ProcessWriter();  // an unfinished writer cancels

  const ProcessPaths& paths() const { return paths_; }
  // Into the temporary parameter file: the start, stop, Point and Period keys of `record`, in
  // the order stored pairs have them (written again, they keep their places).
  bool writeProcessKeys(const ProcessRecord& record);
  // The Adapter keys of `record`'s layout.
  bool writeAdapterKeys(const ProcessRecord& record);
  // Creates the temporary sample file empty. False when it cannot be created.
  bool createSamples();
  bool appendSamples(const char* data, qint64 size);
  // Completes the pair: the sample file and then the parameter file replace the old ones in one
  // rename each; a non-empty comment of the old pair is kept, otherwise the new-process comment
  // (stamped `savedAt`) is written. False when a step failed; the temporaries are then removed
  // and whatever of the old pair was not yet replaced stays as it was.
  bool complete(double savedAt);
  // Closes and deletes both temporaries.
  void cancel();

 private:
  ProcessPaths paths_;
  std::unique_ptr<IniFile> params_;
  QFile samples_;
  bool finished_ = false;
};

// Appends rows to the sample file of a process still recording; WriteStoredPoint then counts them.
// (The stored Point of a recording process is the one key rewritten in place.)
class ProcessExtender {
 public:
  // Opens Data/<base>.bin for appending when it holds exactly `storedPoint` rows of `rowBytes`.
  enum class OpenResult { Ok, CannotOpen, LengthMismatch };
  OpenResult open(const QString& binPath, qint64 storedPoint, qint64 rowBytes);
  qint64 fileSize() const { return size_; }
  bool append(const char* data, qint64 size);
  void close();

 private:
  QFile file_;
  qint64 size_ = 0;
};

bool WriteStoredPoint(const QString& iniPath, qint64 point);

// Whole seconds of a period in days, rounded to nearest (how stored and instrument periods
// are compared before an extension).
long long PeriodSeconds(double days);

}  // namespace dalvo
