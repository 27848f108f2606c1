// Writing a process into the store: a new pair goes through two temporaries that replace the
// old pair only when complete; a process still recording is extended in place.
#pragma once
#include <QString>
#include <memory>

#include "model/DateTime.h"
#include "model/Measurement.h"
#include "model/ProcessLayout.h"
#include "platform/FileReplacement.h"
#include "platform/WriteFailure.h"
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

// The two files of one process: Data/<base>.ini and .bin. While they are written the writer's
// temporaries have private names beside them (<base>.bin.~xxxxxx), so two writers never share
// one, even without the store's lock.
struct ProcessPaths {
  QString params, samples;
  static ProcessPaths forBase(const QString& dataDir, const QString& baseName);
};

// The comment a newly stored process gets: "New process. Downloaded d.mm.yyyy, hh:mm".
QString NewProcessComment(double savedAt);

// Nothing of the new pair is visible under the final names until complete() has both files
// complete and on stable storage. The caller holds the store's lock. Neither file is ever
// written through a symbolic link.
class ProcessWriter {
 public:
  explicit ProcessWriter(ProcessPaths paths);
  ~ProcessWriter();  // an unfinished writer cancels

  const ProcessPaths& paths() const { return paths_; }
  // Into the parameter file being built (held in memory and written to its temporary once, by
  // complete()): the start, stop, Point and Period keys of `record`, in the order stored pairs
  // have them (written again, they keep their places).
  bool writeProcessKeys(const ProcessRecord& record);
  // The Adapter keys of `record`'s layout.
  bool writeAdapterKeys(const ProcessRecord& record);
  // Creates the temporary sample file empty. False when it cannot be created (failure()).
  bool createSamples();
  bool appendSamples(const char* data, qint64 size);
  // Completes the pair: both temporaries written out and synced, then the sample file and the
  // parameter file replace the old ones in one rename each (through the commit record, see
  // CommitPair) and the folder is synced; a non-empty comment of the old pair is kept, otherwise
  // the new-process comment (stamped `savedAt`) is written. False when a step failed (failure()
  // says which file and why); the temporaries are then removed and the old pair stays as it was.
  bool complete(double savedAt);
  // Closes and deletes the temporary sample file (the parameters were never on disk).
  void cancel();
  const WriteFailure& failure() const { return failure_; }

 private:
  bool failWith(const WriteFailure& failure);

  ProcessPaths paths_;
  std::unique_ptr<IniFile> params_;
  std::unique_ptr<FileReplacement> samples_;
  WriteFailure failure_;
  bool finished_ = false;
};

// Appends rows to the sample file of a process still recording; the caller rewrites its Point
// with WriteStoredPoint after sync(), so Point never counts a row that is not on stable storage.
// (The stored Point of a recording process is the one key rewritten in place.)
class ProcessExtender {
 public:
  ProcessExtender() = default;
  ~ProcessExtender();
  ProcessExtender(const ProcessExtender&) = delete;
  ProcessExtender& operator=(const ProcessExtender&) = delete;

  // Opens Data/<base>.bin for appending when it holds exactly `storedPoint` rows of `rowBytes`.
  enum class OpenResult { Ok, CannotOpen, LengthMismatch };
  OpenResult open(const QString& binPath, qint64 storedPoint, qint64 rowBytes);
  qint64 fileSize() const { return size_; }
  // Appends all bytes or none: a write cut short (a full disk) is cut back off the file.
  bool append(const char* data, qint64 size);
  // Forces the appended rows to stable storage.
  bool sync();
  void close();
  const WriteFailure& failure() const { return failure_; }

 private:
  bool fail(WriteStep step, int systemError);

  writelayer::OpenFile file_;
  qint64 size_ = 0;
  WriteFailure failure_;
};

// Rewrites Point in place; the failure, if any, with the system's reason.
WriteFailure WriteStoredPoint(const QString& iniPath, qint64 point);

// Whole seconds of a period in days, rounded to nearest (how stored and instrument periods
// are compared before an extension).
long long PeriodSeconds(double days);

}  // namespace dalvo
