// The run folders of the writers' scratch: a folder whose owner is gone is removed by the next
// run, a folder of a live run never.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include "platform/RunScratch.h"
#include "support/TempDir.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

QStringList runFolders(const QString& parent) {
  return QDir(parent).entryList({QLatin1String(kRunFolderPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot,
                                QDir::Name);
}

QString makeFolder(const QString& parent, const QString& name) {
  const QString path = parent + QLatin1Char('/') + QLatin1String(kRunFolderPrefix) + name;
  QDir().mkpath(path);
  writeBytes(path + "/xlsx-abc123/report.xlsx", "scratch");
  return path;
}

// A lock taken by a process that then died without unlocking, as a killed run leaves it.
void lockByADeadProcess(const QString& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    QLockFile lock(folder + "/owner.lock");
    ::_exit(lock.tryLock(0) ? 0 : 1);  // no destructor: the lock file stays with the child's pid
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFile::exists(folder + "/owner.lock"));
}

void ageBy(const QString& path, int seconds) {
  const qint64 then = QDateTime::currentSecsSinceEpoch() - seconds;
  const utimbuf times{time_t(then), time_t(then)};
  ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

}  // namespace

TEST(RunScratch, FoldersOfGoneOwnersAreRemovedAndLiveOnesKept) {
  TempDir parent;
  const QString killed = makeFolder(parent.path(), "killed");
  lockByADeadProcess(killed);
  const QString live = makeFolder(parent.path(), "live");
  QLockFile liveLock(live + "/owner.lock");
  ASSERT_TRUE(liveLock.tryLock(0));
  const QString settingUp = makeFolder(parent.path(), "fresh");  // no lock yet: being made now
  const QString halfMade = makeFolder(parent.path(), "halfmade");  // no lock, long ago
  ageBy(halfMade, 3600);
  const QString emptyLock = makeFolder(parent.path(), "emptylock");  // killed while making its lock
  writeBytes(emptyLock + "/owner.lock", "");
  ageBy(emptyLock, 3600);
  QDir().mkpath(parent.file("not-ours"));

  EXPECT_EQ(RemoveAbandonedRunFolders(parent.path()), 3);
  EXPECT_EQ(runFolders(parent.path()), QStringList({"dalvo-run-fresh", "dalvo-run-live"}));
  EXPECT_TRUE(QFile::exists(live + "/xlsx-abc123/report.xlsx"));
  EXPECT_TRUE(QFileInfo::exists(parent.file("not-ours")));
}

TEST(RunScratch, ThisRunsFolderHoldsItsLockAndIsNeverTakenForAbandoned) {
  const QString mine = RunScratchFolder();
  ASSERT_FALSE(mine.isEmpty());
  EXPECT_TRUE(QFileInfo(mine).fileName().startsWith(QLatin1String(kRunFolderPrefix)));
  EXPECT_EQ(RunScratchFolder(), mine) << "one folder a run";
  EXPECT_TRUE(QFile::exists(mine + "/owner.lock"));
  EXPECT_TRUE(RunScratchTemplate("zip").startsWith(mine + "/zip-"));
  RemoveAbandonedRunFolders(QFileInfo(mine).absolutePath());
  EXPECT_TRUE(QFileInfo(mine).isDir());
}
