// The run's scratch folder and the removal of those left by killed runs.
#include "platform/RunScratch.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <memory>

namespace dalvo {

namespace {

const QLatin1String kOwnerLock("owner.lock");

// A folder without its lock file is either being set up this moment or was left half made by a
// run killed in between; after this long it is the latter.
constexpr qint64 kSetUpSeconds = 60;

class RunFolder {
 public:
  RunFolder() {
    const QString parent = QDir::tempPath();
    RemoveAbandonedRunFolders(parent);
    QTemporaryDir dir(parent + QLatin1Char('/') + QLatin1String(kRunFolderPrefix) + QStringLiteral("XXXXXX"));
    if (!dir.isValid()) return;
    auto lock = std::make_unique<QLockFile>(dir.filePath(kOwnerLock));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return;  // dir removes the folder again
    dir.setAutoRemove(false);
    path_ = dir.path();
    lock_ = std::move(lock);
  }
  ~RunFolder() {
    if (path_.isEmpty()) return;
    lock_.reset();  // unlocks and removes the lock file
    QDir(path_).removeRecursively();
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const QString& path() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

// Whether the run that made `folder` is gone: its lock can be taken (QLockFile takes over a
// lock whose process no longer runs), or it never finished its lock file (a kill between the
// file's creation and its owner's id written leaves it empty) and the folder is old.
bool ownerGone(const QString& folder) {
  const QString lockPath = folder + QLatin1Char('/') + kOwnerLock;
  const QFileInfo lockFile(lockPath);
  if (!lockFile.exists() || lockFile.size() == 0)
    return QFileInfo(folder).lastModified().secsTo(QDateTime::currentDateTime()) > kSetUpSeconds;
  QLockFile lock(lockPath);
  lock.setStaleLockTime(0);  // only a dead owner makes a lock stale, never its age
  if (!lock.tryLock(0)) return false;
  lock.unlock();
  return true;
}

}  // namespace

QString RunScratchFolder() {
  static RunFolder folder;
  return folder.path();
}

QString RunScratchTemplate(const QString& name) {
  const QString run = RunScratchFolder();
  return (run.isEmpty() ? QDir::tempPath() : run) + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

int RemoveAbandonedRunFolders(const QString& parent) {
  int removed = 0;
  const QDir dir(parent);
  const QStringList names =
      dir.entryList({QLatin1String(kRunFolderPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& name : names) {
    const QString folder = dir.filePath(name);
    if (QFileInfo(folder).isSymLink() || !ownerGone(folder)) continue;
    if (QDir(folder).removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace dalvo
