// The store's lock between programs and within one: a second writer never gets it while the
// first lives (however long it holds it), is told who holds it, may wait for it; a lock left
// by a killed program is taken over; whoever takes it removes the leftovers of writers that
// are gone, and only then.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QSysInfo>
#include <QThread>
#include <chrono>
#include <future>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/Language.h"
#include "model/ProgramPaths.h"
#include "store/StoreLock.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

struct StoreLockTest : ::testing::Test {
  TempDir home;
  ProgramPaths paths{home.path()};
  QString data = home.path() + "/Data";
  void SetUp() override { QDir().mkpath(data); }
};

// The lock file's change time put `seconds` into the past, as an old lock's would be.
void ageFile(const QString& path, int seconds) {
  const timeval now = {time(nullptr) - seconds, 0};
  const timeval times[2] = {now, now};
  ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

}  // namespace

TEST_F(StoreLockTest, ASecondWriterIsRefusedAndToldWhoHoldsTheLock) {
  StoreLock first(paths);
  ASSERT_EQ(first.tryLock(), StoreLock::Outcome::Locked);
  EXPECT_TRUE(QFileInfo::exists(paths.storeLockFile()));
  // Held for an hour already (a slow download): a live holder's lock is never stale.
  ageFile(paths.storeLockFile(), 3600);

  StoreLock second(paths);
  EXPECT_EQ(second.tryLock(), StoreLock::Outcome::InUse);
  EXPECT_FALSE(second.isLocked());
  EXPECT_EQ(second.holder().pid, QCoreApplication::applicationPid());
  EXPECT_EQ(second.holder().host, QSysInfo::machineHostName());
  EXPECT_FALSE(second.holder().program.isEmpty());
  // Within one program (the window's commands against its own download) the message says so.
  EXPECT_EQ(StoreInUseText(second.holder(), LangEnglish), "The process store is in use by this program's download");
  const StoreHolder other{4711, "dalvo-cli", "lab-pc"};
  EXPECT_EQ(StoreInUseText(other, LangEnglish), "The process store is in use by dalvo-cli (process 4711 on lab-pc)");
  EXPECT_EQ(StoreInUseText(other, LangRussian),
            QString::fromUtf8("Хранилище процессов занято программой dalvo-cli (процесс 4711, компьютер lab-pc)"));
  EXPECT_EQ(StoreInUseText({}, LangEnglish), "The process store is in use by another program");

  first.unlock();
  EXPECT_FALSE(QFileInfo::exists(paths.storeLockFile()));
  EXPECT_EQ(second.tryLock(), StoreLock::Outcome::Locked);
  EXPECT_EQ(first.tryLock(), StoreLock::Outcome::InUse) << "the other way round the same";
}

TEST_F(StoreLockTest, AWaitingWriterGetsTheLockWhenTheHolderLetsGoAndAStopEndsTheWait) {
  auto holder = std::make_unique<StoreLock>(paths);
  ASSERT_EQ(holder->tryLock(), StoreLock::Outcome::Locked);
  auto release = std::async(std::launch::async, [&] {
    QThread::msleep(300);
    holder.reset();
  });
  StoreLock waiting(paths);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(waiting.tryLock(5000), StoreLock::Outcome::Locked);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
  release.wait();

  StoreLock third(paths);
  int asked = 0;
  EXPECT_EQ(third.tryLock(60000, [&] { return ++asked == 3; }), StoreLock::Outcome::InUse);
  EXPECT_EQ(asked, 3) << "the stop is asked between attempts";
}

// A download killed (kill -9, a power cut) leaves its lock file behind: the next writer takes
// it over, and removes what the killed one was writing.
TEST_F(StoreLockTest, ALockLeftByAKilledProgramIsTakenOverWithItsTemporaries) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StoreLock lock(paths);
    if (lock.tryLock() != StoreLock::Outcome::Locked) _exit(3);
    writeBytes(data + "/240212_0930.bin.~k3x9q2", "half a process");
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the holder really died holding it";
  ASSERT_TRUE(QFileInfo::exists(paths.storeLockFile()));
  ASSERT_TRUE(QFileInfo::exists(data + "/240212_0930.bin.~k3x9q2"));

  StoreLock next(paths);
  EXPECT_EQ(next.tryLock(), StoreLock::Outcome::Locked);
  EXPECT_EQ(next.recovery().removed, QStringList{"240212_0930.bin.~k3x9q2"});
}

TEST_F(StoreLockTest, OnlyTheHolderRemovesLeftoversAndOnlyLeftovers) {
  const QStringList leftovers = {"200518_0000.i", "200518_0000.b", "200514_0930.bin.~k3x9q2", "200514_0930.ini.~a1b2c3",
                                 "Commit.rec.~zz99zz"};
  const QStringList kept = {"200514_0930.ini", "200514_0930.bin", "200518_0000.bak", "200514_0930.bin.~notours", "notes.txt"};

  StoreLock other(paths);  // another program at work: its temporaries are live
  ASSERT_EQ(other.tryLock(), StoreLock::Outcome::Locked);
  for (const QString& name : leftovers + kept) writeBytes(data + "/" + name, "x");
  StoreLock refused(paths);
  ASSERT_EQ(refused.tryLock(), StoreLock::Outcome::InUse);
  for (const QString& name : leftovers) EXPECT_TRUE(QFileInfo::exists(data + "/" + name)) << name.toStdString();
  other.unlock();

  StoreLock holder(paths);
  ASSERT_EQ(holder.tryLock(), StoreLock::Outcome::Locked);
  QStringList removed = holder.recovery().removed;
  removed.sort();
  QStringList expected = leftovers;
  expected.sort();
  EXPECT_EQ(removed, expected);
  for (const QString& name : kept) EXPECT_TRUE(QFileInfo::exists(data + "/" + name)) << name.toStdString();
}

TEST_F(StoreLockTest, ALockFileThatCannotBeMadeIsAFailureNamingIt) {
  const QString notAFolder = home.path() + "/plain";
  writeBytes(notAFolder, "a file where the program folder should be");
  const ProgramPaths impossible(notAFolder);
  StoreLock lock(impossible);
  EXPECT_EQ(lock.tryLock(200), StoreLock::Outcome::Failed);
  EXPECT_TRUE(lock.failure().failed());
  EXPECT_EQ(lock.failure().path, impossible.storeLockFile());
  EXPECT_EQ(readBytes(notAFolder), "a file where the program folder should be");
}
