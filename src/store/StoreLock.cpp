// The store's lock on QLockFile: a file created exclusively, naming its holder's process, program
// and host; a lock whose process is gone is stale and taken over.
#include "store/StoreLock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>

#include "model/Language.h"
#include "model/ProgramPaths.h"
#include "platform/WriteLayer.h"

namespace dalvo {

namespace {

constexpr MessagePair kInUseBy{"Хранилище процессов занято программой %1 (процесс %2, компьютер %3)",
                               "The process store is in use by %1 (process %2 on %3)"};
constexpr MessagePair kInUse{"Хранилище процессов занято другой программой", "The process store is in use by another program"};
// The window program's own download, seen from its user-interface thread.
constexpr MessagePair kInUseHere{"Хранилище процессов занято: программа читает данные из прибора",
                                 "The process store is in use by this program's download"};
constexpr int kRetryMs = 100;

}  // namespace

QString StoreInUseText(const StoreHolder& holder, int lang) {
  if (!holder.known()) return kInUse.text(lang);
  if (holder.pid == QCoreApplication::applicationPid() && holder.host == QSysInfo::machineHostName())
    return kInUseHere.text(lang);
  return kInUseBy.text(lang).arg(holder.program.isEmpty() ? QStringLiteral("?") : holder.program)
      .arg(holder.pid)
      .arg(holder.host.isEmpty() ? QStringLiteral("?") : holder.host);
}

StoreLock::StoreLock(const ProgramPaths& paths) : dataDir_(paths.dataDir()), file_(paths.storeLockFile()) {
  // A pass over a slow line holds the lock for minutes: only a dead holder makes it stale.
  file_.setStaleLockTime(0);
  failure_.path = paths.storeLockFile();
}

StoreLock::~StoreLock() { unlock(); }

StoreLock::Outcome StoreLock::tryLock(int waitMs, const std::function<bool()>& stop) {
  if (locked_) return Outcome::Locked;
  const QDeadlineTimer deadline(std::max(waitMs, 0));
  for (;;) {
    if (file_.tryLock(0)) {
      locked_ = true;
      recovery_ = RecoverStore(dataDir_);
      return Outcome::Locked;
    }
    if (file_.error() != QLockFile::LockFailedError) {
      failure_.step = WriteStep::Open;
      failure_.systemError = file_.error() == QLockFile::PermissionError ? EACCES : reasonFileCannotBeMade();
      return Outcome::Failed;
    }
    holder_ = {};
    file_.getLockInfo(&holder_.pid, &holder_.host, &holder_.program);
    if (deadline.hasExpired() || (stop && stop())) return Outcome::InUse;
    QThread::msleep(std::min<qint64>(kRetryMs, std::max<qint64>(deadline.remainingTime(), 1)));
  }
}

// QLockFile says only "unknown" for a missing folder or a full disk: a small file made the same
// way beside it tells which, so that the user reads the cause.
int StoreLock::reasonFileCannotBeMade() const {
  const QString probe = failure_.path + QStringLiteral(".probe");
  writelayer::OpenFile file;
  int error = writelayer::createFile(probe, true, {}, file);
  if (error == 0) {
    const QByteArray contents(64, '0');  // about what a lock file holds
    qint64 written = 0;
    error = writelayer::writeAll(file, contents.constData(), contents.size(), written);
    writelayer::closeFile(file);
    writelayer::removeFile(probe);
  }
  return error ? error : EIO;
}

void StoreLock::unlock() {
  if (!locked_) return;
  file_.unlock();
  locked_ = false;
}

}  // namespace dalvo
