// SIGINT and SIGTERM sent to a real dalvo-cli in the middle of a long command: it stops through
// the same cancel path the windows' progress uses, removes its temporary, keeps the old target
// and exits with 130 or 143. Each command is first seen at work (its unnamed temporary open
// beside the target, its output flowing, its sample file open), so the signal hits a live, busy
// process; an exit status of 130 or 143 also shows it did not run to its end. How long the stop
// takes is measured by bench_stop.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "support/BusyCommands.h"

using namespace dalvo::test;

namespace {

QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The run folders in a temporary folder (Qt keeps a folder of its own there too).
QStringList runFolders(const QString& tmp) { return QDir(tmp).entryList({"dalvo-run-*"}, QDir::Dirs | QDir::Hidden); }

// A run folder that its owner has locked: the lock file written, not only made.
bool lockedRunFolder(const QString& tmp) {
  for (const QString& f : runFolders(tmp))
    if (QFileInfo(tmp + "/" + f + "/owner.lock").size() > 0) return true;
  return false;
}

// The start of a file and its size: enough to see that a large file was not touched.
QByteArray fingerprint(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(64) + QByteArray::number(f.size());
}

}  // namespace

TEST(CliStop, ALongCommandStopsOnTheSignalKeepingTheOldTargetAndNoTemporary) {
  BusyStore store;
  const QString storedB = store.data + "/200601_1200";
  int n = 0;
  for (const BusyCommand& command : store.commands()) {
    const int signal = n++ % 2 ? SIGTERM : SIGINT;
    SCOPED_TRACE(command.what + std::string(signal == SIGINT ? " SIGINT" : " SIGTERM"));
    if (!command.kept.isEmpty()) writeBytes(command.kept, "old");
    const QByteArray storedBefore = fingerprint(storedB + ".bin") + readBytes(storedB + ".ini");
    const QStringList dataBefore = filesIn(store.data), outBefore = filesIn(store.out);

    QProcess p;
    ASSERT_TRUE(store.startAtWork(p, command)) << "never seen at work; exit " << p.exitCode() << ": "
                                               << p.readAllStandardError().toStdString();
    ASSERT_GE(BusyStore::stop(p, signal), 0) << "still running 30 s after the signal";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 128 + signal);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains("Stopped by a signal")) << err.toStdString();
    if (!command.kept.isEmpty()) {
      EXPECT_EQ(readBytes(command.kept), QByteArray("old"));
      EXPECT_TRUE(err.contains(QDir::toNativeSeparators(command.kept) + " was left as it was")) << err.toStdString();
    }
    EXPECT_EQ(filesIn(store.out), outBefore);
    EXPECT_EQ(filesIn(store.data), dataBefore);
    EXPECT_EQ(fingerprint(storedB + ".bin") + readBytes(storedB + ".ini"), storedBefore);
    EXPECT_EQ(runFolders(store.tmp), QStringList()) << "the run's scratch folder goes with it";
  }
}

// SIGKILL cannot be caught: what it leaves is what the files were while it wrote. Beside the
// target there is nothing (the temporary had no name yet); the XLSX writer's scratch folder (the
// workbook is written by path, then copied in) stays in the temporary folder until the next run
// of either program removes it. PDF and ODS are written straight into the temporary.
TEST(CliStop, AKillLeavesNothingBesideTheTargetAndTheNextRunRemovesTheScratch) {
  BusyStore store;
  for (const BusyCommand& command : store.commands()) {
    if (!QString(command.what).startsWith("report")) continue;
    SCOPED_TRACE(command.what);
    const bool packaged = command.kept.endsWith(".xlsx");
    writeBytes(command.kept, "old");
    QProcess p;
    BusyCommand scratchMade = command;  // the workbook's scratch folder exists too before the kill
    scratchMade.atWork = [&](qint64 pid, const QByteArray& o) {
      return command.atWork(pid, o) && (!packaged || lockedRunFolder(store.tmp));
    };
    ASSERT_TRUE(store.startAtWork(p, scratchMade)) << "never seen writing; exit " << p.exitCode();
    ASSERT_EQ(::kill(pid_t(p.processId()), SIGKILL), 0);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << "the kill hit the running command";
    EXPECT_EQ(filesIn(store.out), QStringList{QFileInfo(command.kept).fileName()});
    EXPECT_EQ(readBytes(command.kept), QByteArray("old"));
    EXPECT_EQ(runFolders(store.tmp).size(), packaged ? 1 : 0) << runFolders(store.tmp).join(' ').toStdString();

    QProcess next;
    next.setProcessEnvironment(p.processEnvironment());
    next.start(cliPath(), {"--home", store.home.path(), "list"});
    ASSERT_TRUE(next.waitForFinished(30000));
    EXPECT_EQ(runFolders(store.tmp), QStringList()) << "the next run removed the killed run's scratch";
    QFile::remove(command.kept);
  }
}
