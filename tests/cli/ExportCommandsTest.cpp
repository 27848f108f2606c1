/*
 * Runs the command-line tool against a temporary store to check that a process survives export,
 * deletion and import byte for byte, and that a refused import adds no files. The fixture writes
 * one small process; the tests then drive the tool through runCli, with --home pointing at that
 * store, and judge it by exit status, output and the files left behind. The statuses keep outcomes
 * apart: 0 done, 1 failed, 2 wrong usage, 75 store in use. The last test holds the store lock in
 * the test process itself, so the tool meets a real holder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <future>
#include <memory>

#include "model/Language.h"
#include "model/ProgramPaths.h"
#include "store/StoreLock.h"
#include "support/CliRunner.h"
#include "support/ProcessFixture.h"

using namespace dalvo::test;

namespace {

struct CliExportTest : ::testing::Test {
  TempDir home;
  // Built from home, so it must stay declared after it: members are initialised in declaration
  // order.
  QString data = home.path() + "/Data";
  void SetUp() override {
    writeProcess(data, "200514_0930",
                 "[ProcParam]\nStartTime=09:30:15\nStartDay=14\nStartMonth=5\nStartYear=2020\nPoint=2\n"
                 "Period=10 sec\nAdapter01=0,4\n[Note]\nComment=Фасад\n",
                 floatBytes({21.5f, 22.5f}));
  }
};

}  // namespace

TEST_F(CliExportTest, ExportDeleteImportRestoresTheProcess) {
  const QByteArray params = readBytes(data + "/200514_0930.ini");
  const QByteArray samples = readBytes(data + "/200514_0930.bin");
  const QString file = home.file("moved.dlv6");
  CliResult r = runCli({"--home", home.path(), "export", "200514_0930", file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty());
  // 24 bytes of header come before the two files, which are stored unchanged: 16 for the padded
  // name and 4 for each length.
  EXPECT_EQ(readBytes(file).size(), 24 + params.size() + samples.size());

  // The whole directory goes, so the import has to create it again and nothing old can satisfy the
  // comparisons below.
  QDir(data).removeRecursively();
  r = runCli({"--home", home.path(), "import", file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "200514_0930\n");
  EXPECT_EQ(readBytes(data + "/200514_0930.ini"), params);
  EXPECT_EQ(readBytes(data + "/200514_0930.bin"), samples);

  // A process given by the path of its parameter file.
  r = runCli({"--home", home.path(), "export", data + "/200514_0930.ini", home.file("again.dlv6")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(readBytes(home.file("again.dlv6")), readBytes(file));
}

TEST_F(CliExportTest, ADamagedFileFailsInTheSelectedLanguage) {
  const QString file = home.file("bad.dlv6");
  ASSERT_EQ(runCli({"--home", home.path(), "export", "200514_0930", file}).exitCode, 0);
  QByteArray bytes = readBytes(file);
  // Overwrites only the date part of the stored name, 200514, with as many letters. The file keeps
  // its size and lengths, so the name alone is what makes it damaged.
  bytes.replace(0, 6, "ABCDEF");
  writeBytes(file, bytes);
  const QStringList before = QDir(data).entryList(QDir::Files);

  CliResult r = runCli({"--home", home.path(), "--lang", "eng", "import", file});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "File is not readable or damaged: " + file.toUtf8() + "\n");
  EXPECT_TRUE(r.out.isEmpty());
  r = runCli({"--home", home.path(), "--lang", "rus", "import", file});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(QString::fromUtf8(r.err), QString::fromUtf8("Файл не читается или испорчен: ") + file + "\n");
  EXPECT_EQ(QDir(data).entryList(QDir::Files), before);
  EXPECT_FALSE(QFile::exists(data + "/ABCDEF_0930.ini"));
}

TEST_F(CliExportTest, FailuresAndUsageErrors) {
  CliResult r = runCli({"--home", home.path(), "--lang", "eng", "export", "200101_0000", home.file("x.dlv6")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "Can't read data file " + data.toUtf8() + "/200101_0000.ini\n");
  EXPECT_FALSE(QFile::exists(home.file("x.dlv6")));
  r = runCli({"--home", home.path(), "--lang", "eng", "import", home.file("none.dlv6")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(runCli({"--home", home.path(), "export", "200514_0930"}).exitCode, 2);
  EXPECT_EQ(runCli({"--home", home.path(), "import"}).exitCode, 2);
  r = runCli({"--help"});
  EXPECT_TRUE(r.out.contains("export PROCESS FILE"));
  EXPECT_TRUE(r.out.contains("import FILE"));
}

// An import while another program holds the store's lock: refused with status 75 and the
// holder named, or done once the lock is free when --wait allows.
TEST_F(CliExportTest, ImportLeavesAStoreInUseAloneOrWaitsForIt) {
  const QString file = home.file("moved.dlv6");
  ASSERT_EQ(runCli({"--home", home.path(), "export", "200514_0930", file}).exitCode, 0);
  QDir(data).removeRecursively();
  QDir().mkpath(data);

  // Held through a pointer so that the thread below can release the lock by destroying the object.
  auto held = std::make_unique<dalvo::StoreLock>(dalvo::ProgramPaths(home.path()));
  ASSERT_EQ(held->tryLock(), dalvo::StoreLock::Outcome::Locked);
  CliResult r = runCli({"--home", home.path(), "--lang", "eng", "import", file});
  EXPECT_EQ(r.exitCode, 75);
  // A second lock object in this process is refused too, and then tells who the holder is; the
  // expected message is built from that.
  dalvo::StoreLock probe{dalvo::ProgramPaths(home.path())};
  ASSERT_EQ(probe.tryLock(), dalvo::StoreLock::Outcome::InUse);
  EXPECT_EQ(probe.holder().pid, QCoreApplication::applicationPid());
  EXPECT_EQ(QString::fromUtf8(r.err), QString("The process store is in use by %1 (process %2 on %3)\n")
                                          .arg(probe.holder().program)
                                          .arg(probe.holder().pid)
                                          .arg(probe.holder().host));
  EXPECT_TRUE(QDir(data).entryList(QDir::Files).isEmpty());
  r = runCli({"--home", home.path(), "--lang", "rus", "import", file});
  EXPECT_EQ(r.exitCode, 75);
  EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(QString::fromUtf8("Хранилище процессов занято программой ")));

  // The launch policy matters: a deferred task would start only at release.wait(), after the
  // waiting import had already needed the lock.
  auto release = std::async(std::launch::async, [&] {
    QThread::msleep(700);
    held.reset();
  });
  r = runCli({"--home", home.path(), "--wait", "30", "import", file});
  release.wait();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "200514_0930\n");
  // The lock is free by now, so status 2 can only come from the value that is not a number.
  EXPECT_EQ(runCli({"--home", home.path(), "--wait", "soon", "import", file}).exitCode, 2);
}
