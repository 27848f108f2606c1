// The system calls under every file the program writes, and the faults a test can put into
// them: a disk that fills up after n more bytes, a step that fails, a stop between two steps
// as a crash or a power cut would leave it. The program and its tests run the same code; a
// test only changes what the calls below answer.
#pragma once
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <functional>
#include <optional>

#include "platform/WriteFailure.h"

namespace dalvo::writelayer {

// Each call returns 0 or the system's error number (errno).

// An open file: a C runtime descriptor (-1 when closed) and its path, which faults and
// messages name.
struct OpenFile {
  int handle = -1;
  QString path;
  bool isOpen() const { return handle >= 0; }
};

// A new file that did not exist (exclusive create), or, with `truncate`, a file emptied or
// created; mode 0666 less the umask, or `modeFrom`'s permissions when that file exists.
int createFile(const QString& path, bool truncate, const QString& modeFrom, OpenFile& file);
// A new file without a name (Linux's O_TMPFILE) in the folder of `target`, with the target's
// permissions when it exists: a crash or a kill before linkUnnamed leaves nothing behind. Its
// path, for faults and messages, is the target's until it is linked. kUnnamedUnsupported when
// the system or the file system has no such files; the caller then makes a named one.
int createUnnamedFile(const QString& target, OpenFile& file);
// Gives the unnamed file the name `path` (which must not exist yet); the file stays open.
int linkUnnamed(OpenFile& file, const QString& path);
// An existing file opened for writing at its end; `size` receives its length.
int openForAppend(const QString& path, OpenFile& file, qint64& size);
// All `size` bytes, or the error that stopped them; `written` says how many reached the file.
int writeAll(OpenFile& file, const char* data, qint64 size, qint64& written);
int syncFile(OpenFile& file);
// Closes the file even when the result is an error.
int closeFile(OpenFile& file);
// Cuts an open file back to `size` bytes (undoing a torn append).
int truncateFile(OpenFile& file, qint64 size);
// Atomically replaces `to` (when it exists) by `from`.
int renameOver(const QString& from, const QString& to);
// Makes a rename or create in `folder` durable; nothing to do where the system has no such call.
int syncFolder(const QString& folder);
int removeFile(const QString& path);

// ---- Faults, for tests ----------------------------------------------------------------------

struct FaultPlan {
  // Bytes the disk still takes; a write beyond them writes what fits and fails with
  // `spaceError`. Negative: no limit.
  qint64 spaceLeft = -1;
  int spaceError = ENOSPC;
  // One step that fails, every time it is taken, with `stepError`.
  std::optional<WriteStep> failingStep;
  int stepError = EIO;
  // Asked before every step with the file it concerns; false stops the program's writing
  // there as a crash would: that call and every later one through this layer fail and change
  // nothing on disk, so what is left is exactly what a crash at that moment leaves.
  std::function<bool(WriteStep step, const QString& path)> beforeStep;
  // Syncs of files and folders succeed at once without forcing anything to stable storage, as
  // on a disk whose write cache lies; beforeStep still sees them. For measuring what the syncs
  // cost, not for testing faults.
  bool skipSyncs = false;
  // The file system offers no unnamed files (as FAT or an old kernel), so writers take the
  // named temporary.
  bool noUnnamedFiles = false;
};

// Installs a plan for its lifetime (one at a time, process-wide, any thread).
class ScopedFaults {
 public:
  explicit ScopedFaults(FaultPlan plan);
  ~ScopedFaults();
  ScopedFaults(const ScopedFaults&) = delete;
  ScopedFaults& operator=(const ScopedFaults&) = delete;

  qint64 spaceLeft() const;
  bool stopped() const;  // a beforeStep hook said stop
};

// The error number a call returns after a stop.
inline constexpr int kStoppedError = ECANCELED;
// What createUnnamedFile returns where there are no unnamed files.
inline constexpr int kUnnamedUnsupported = EOPNOTSUPP;

}  // namespace dalvo::writelayer
