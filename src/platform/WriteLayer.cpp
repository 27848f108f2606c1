// POSIX (and Windows C runtime) file calls with the test faults in front of them. Faults cost
// one atomic load per call while none is installed.
#include "platform/WriteLayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <mutex>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dalvo {

namespace writelayer {

namespace {

// Errors of an O_TMPFILE open that mean "not here" rather than a failure: a file system without
// unnamed files, or a kernel that reads the flag as O_DIRECTORY.
bool unnamedUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS; }

struct FaultState {
  std::mutex mutex;
  FaultPlan plan;
  bool stopped = false;
};

std::atomic<bool> faultsInstalled{false};

FaultState& faultState() {
  static FaultState state;
  return state;
}

// The answer of the installed faults to a call about to happen: 0 to go on.
int injectedError(std::optional<WriteStep> step, const QString& path) {
  if (!faultsInstalled.load(std::memory_order_acquire)) return 0;
  FaultState& f = faultState();
  std::function<bool(WriteStep, const QString&)> hook;
  {
    std::lock_guard lock(f.mutex);
    if (f.stopped) return kStoppedError;
    if (step && f.plan.failingStep == step) return f.plan.stepError;
    if (step) hook = f.plan.beforeStep;
  }
  // The hook runs unlocked: it may look at the files, even through this layer.
  if (hook && !hook(*step, path)) {
    std::lock_guard lock(f.mutex);
    f.stopped = true;
    return kStoppedError;
  }
  return 0;
}

bool unnamedFilesOff() {
  if (!faultsInstalled.load(std::memory_order_acquire)) return false;
  FaultState& f = faultState();
  std::lock_guard lock(f.mutex);
  return f.plan.noUnnamedFiles;
}

bool syncsSkipped() {
  if (!faultsInstalled.load(std::memory_order_acquire)) return false;
  FaultState& f = faultState();
  std::lock_guard lock(f.mutex);
  return f.plan.skipSyncs;
}

// How many of `size` bytes the disk still takes (all of them without a space fault).
qint64 takeSpace(qint64 size, int& error) {
  error = 0;
  if (!faultsInstalled.load(std::memory_order_acquire)) return size;
  FaultState& f = faultState();
  std::lock_guard lock(f.mutex);
  if (f.plan.spaceLeft < 0) return size;
  const qint64 granted = std::min(size, f.plan.spaceLeft);
  f.plan.spaceLeft -= granted;
  if (granted < size) error = f.plan.spaceError;
  return granted;
}

#ifdef _WIN32
std::wstring nativePath(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

int errorOfLastCall() {
  switch (GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    default: return EIO;
  }
}
#else
QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }
#endif

}  // namespace

int createFile(const QString& path, bool truncate, const QString& modeFrom, OpenFile& file) {
  if (int e = injectedError(WriteStep::Open, path)) return e;
  file.path = path;
#ifdef _WIN32
  const int flags = _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | (truncate ? _O_TRUNC : _O_EXCL);
  file.handle = _wopen(nativePath(path).c_str(), flags, _S_IREAD | _S_IWRITE);
  if (file.handle < 0) return errno;
  (void)modeFrom;
#else
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : O_EXCL);
  file.handle = ::open(nativePath(path).constData(), flags, 0666);
  if (file.handle < 0) return errno;
  // A replaced file keeps who may read it; the umask does not apply to it.
  struct stat old {};
  if (!modeFrom.isEmpty() && ::stat(nativePath(modeFrom).constData(), &old) == 0)
    (void)::fchmod(file.handle, old.st_mode & 07777);
#endif
  return 0;
}

int createUnnamedFile(const QString& target, OpenFile& file) {
#if defined(O_TMPFILE) && !defined(_WIN32)
  // The link at the end goes through /proc; without it the named temporary is the way.
  static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
  if (!procFds || unnamedFilesOff()) return kUnnamedUnsupported;
  if (int e = injectedError(WriteStep::Open, target)) return e;
  file.path = target;
  const QString folder = QFileInfo(target).absolutePath();
  file.handle = ::open(nativePath(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (file.handle < 0) return unnamedUnsupported(errno) ? kUnnamedUnsupported : errno;
  struct stat old {};
  if (::stat(nativePath(target).constData(), &old) == 0) (void)::fchmod(file.handle, old.st_mode & 07777);
  return 0;
#else
  (void)target;
  (void)file;
  return kUnnamedUnsupported;
#endif
}

int linkUnnamed(OpenFile& file, const QString& path) {
  if (int e = injectedError(WriteStep::Link, path)) return e;
#if defined(O_TMPFILE) && !defined(_WIN32)
  // Through /proc, as linkat's AT_EMPTY_PATH would need a privilege the program does not have.
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.handle);
  if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, nativePath(path).constData(), AT_SYMLINK_FOLLOW) != 0) return errno;
  file.path = path;
  return 0;
#else
  (void)file;
  (void)path;
  return kUnnamedUnsupported;
#endif
}

int openForAppend(const QString& path, OpenFile& file, qint64& size) {
  if (int e = injectedError(WriteStep::Open, path)) return e;
  file.path = path;
#ifdef _WIN32
  file.handle = _wopen(nativePath(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  if (file.handle < 0) return errno;
  size = _lseeki64(file.handle, 0, SEEK_END);
#else
  file.handle = ::open(nativePath(path).constData(), O_WRONLY | O_CLOEXEC);
  if (file.handle < 0) return errno;
  size = ::lseek(file.handle, 0, SEEK_END);
#endif
  if (size < 0) {
    const int e = errno;
    closeFile(file);
    return e;
  }
  return 0;
}

int writeAll(OpenFile& file, const char* data, qint64 size, qint64& written) {
  written = 0;
  if (int e = injectedError(WriteStep::Write, file.path)) return e;
  int spaceError = 0;
  const qint64 granted = takeSpace(size, spaceError);
  while (written < granted) {
#ifdef _WIN32
    const unsigned chunk = unsigned(std::min<qint64>(granted - written, 1 << 30));
    const int n = _write(file.handle, data + written, chunk);
#else
    const ssize_t n = ::write(file.handle, data + written, size_t(granted - written));
#endif
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;  // a regular file that takes nothing more is as good as full
    written += n;
  }
  return spaceError;
}

int syncFile(OpenFile& file) {
  if (int e = injectedError(WriteStep::SyncFile, file.path)) return e;
  if (syncsSkipped()) return 0;
#ifdef _WIN32
  return _commit(file.handle) == 0 ? 0 : errno;
#else
  while (::fsync(file.handle) != 0) {
    if (errno == EINTR) continue;
    // A file system that cannot sync (some special ones) has nothing more to make durable.
    if (errno == EINVAL || errno == ENOTSUP) return 0;
    return errno;
  }
  return 0;
#endif
}

int closeFile(OpenFile& file) {
  if (!file.isOpen()) return 0;
  // After a stop the descriptor is closed all the same, as the end of a process would.
  const int injected = injectedError(WriteStep::Close, file.path);
#ifdef _WIN32
  const int result = _close(file.handle);
#else
  // Linux releases the descriptor even when close reports EINTR, so it is never retried.
  const int result = ::close(file.handle);
#endif
  file.handle = -1;
  if (injected) return injected;
  return result == 0 || errno == EINTR ? 0 : errno;
}

int truncateFile(OpenFile& file, qint64 size) {
  if (int e = injectedError(WriteStep::Write, file.path)) return e;
#ifdef _WIN32
  return _chsize_s(file.handle, size) == 0 ? 0 : errno;
#else
  if (::ftruncate(file.handle, off_t(size)) != 0) return errno;
  return ::lseek(file.handle, off_t(size), SEEK_SET) < 0 ? errno : 0;
#endif
}

int renameOver(const QString& from, const QString& to) {
  if (int e = injectedError(WriteStep::Rename, to)) return e;
#ifdef _WIN32
  if (!MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return errorOfLastCall();
  return 0;
#else
  return ::rename(nativePath(from).constData(), nativePath(to).constData()) == 0 ? 0 : errno;
#endif
}

int syncFolder(const QString& folder) {
  if (int e = injectedError(WriteStep::SyncFolder, folder)) return e;
  if (syncsSkipped()) return 0;
#ifdef _WIN32
  // NTFS journals its folder entries; Windows offers no call to sync one.
  return 0;
#else
  const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int result = 0;
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    if (errno != EINVAL && errno != ENOTSUP) result = errno;
    break;
  }
  ::close(fd);
  return result;
#endif
}

int removeFile(const QString& path) {
  if (int e = injectedError(std::nullopt, path)) return e;
#ifdef _WIN32
  if (_wremove(nativePath(path).c_str()) == 0 || errno == ENOENT) return 0;
#else
  if (::unlink(nativePath(path).constData()) == 0 || errno == ENOENT) return 0;
#endif
  return errno;
}

ScopedFaults::ScopedFaults(FaultPlan plan) {
  FaultState& f = faultState();
  std::lock_guard lock(f.mutex);
  f.plan = std::move(plan);
  f.stopped = false;
  faultsInstalled.store(true, std::memory_order_release);
}

ScopedFaults::~ScopedFaults() {
  FaultState& f = faultState();
  std::lock_guard lock(f.mutex);
  faultsInstalled.store(false, std::memory_order_release);
  f.plan = {};
  f.stopped = false;
}

qint64 ScopedFaults::spaceLeft() const {
  FaultState& f = faultState();
  std::lock_guard lock(f.mutex);
  return f.plan.spaceLeft;
}

bool ScopedFaults::stopped() const {
  FaultState& f = faultState();
  std::lock_guard lock(f.mutex);
  return f.stopped;
}

}  // namespace writelayer
}  // namespace dalvo
