// Writing a process into the store: a new pair goes through two temporaries that replace the
// old pair only when complete; a process still recording is extended in place.
#pragma once
#include <QString>
#include <memory>

#include "platform/FileReplacement.h"
#include "platform/WriteFailure.h"

namespace dalvo {

class IniFile;

// The four paths of one process: Data/<base>.i, .b (temporaries), .ini, .bin.
struct ProcessPaths {
  QString temporaryParams, temporarySamples, params, samples;
  static ProcessPaths forBase(const QString& dataDir, const QString& baseName);
};

// The comment a newly stored process gets: "New process. Downloaded d.mm.yyyy, hh:mm".
QString NewProcessComment(double savedAt);

// Nothing of the new pair is visible under the final names until complete() has both files
// complete and on stable storage.
class ProcessWriter {
 public:
  explicit ProcessWriter(ProcessPaths paths);
  ~ProcessWriter();  // an unfinished writer cancels

  const ProcessPaths& paths() const { return paths_; }
  // The parameter file being built, for the caller's keys (section ProcParam). Its keys are
  // held in memory and written to the temporary once, by complete().
  IniFile& params();
  // Creates the temporary sample file empty. False when it cannot be created (failure()).
  bool createSamples();
  bool appendSamples(const char* data, qint64 size);
  // Completes the pair: both temporaries written out and synced, then the sample file and the
  // parameter file replace the old ones in one rename each and the folder is synced; a
  // non-empty comment of the old pair is kept, otherwise the new-process comment (stamped
  // `savedAt`) is written. False when a step failed (failure() says which file and why); the
  // temporaries are then removed and the old pair stays as it was.
  bool complete(double savedAt);
  // Closes and deletes both temporaries.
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
// after sync(), so Point never counts a row that is not on stable storage.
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

// Whole seconds of a period in days, rounded to nearest (how stored and instrument periods
// are compared before an extension).
long long PeriodSeconds(double days);

}  // namespace dalvo
