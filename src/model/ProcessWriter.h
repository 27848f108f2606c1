// Writing a process into the store: a new pair goes through two temporaries that replace the
// old pair only when complete; a process still recording is extended in place.
#pragma once
#include <QFile>
#include <QString>
#include <memory>

namespace dalvo {

class IniFile;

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
  // The temporary parameter file, for the caller's keys (section ProcParam).
  IniFile& params();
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

// Appends rows to the sample file of a process still recording, then rewrites its Point.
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

// Whole seconds of a period in days, rounded to nearest (how stored and instrument periods
// are compared before an extension).
long long PeriodSeconds(double days);

}  // namespace dalvo
