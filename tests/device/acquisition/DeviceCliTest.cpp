// dalvo-cli download and flash as a user runs them: against "sim:SCENARIO", over RFC 2217
// against dalvo-sim, stopped by SIGINT or SIGTERM, and on a port that does not exist.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

#include "device/acquisition/AcquisitionFixture.h"
#include "sim/Scenarios.h"
#include "support/CliRunner.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

QString simPath() { return QStringLiteral(DALVO_BINARY_DIR "/src/sim/main/dalvo-sim"); }

class DeviceCliTest : public ::testing::Test {
 protected:
  QStringList args(QStringList more) { return QStringList{"--home", home.path(), "--lang", "eng"} + more; }
  QStringList stored(const char* pattern = "*.ini") const { return QDir(home.path() + "/Data").entryList({pattern}, QDir::Files); }
  QStringList temporaries() const {
    QStringList names = QDir(home.path() + "/Data").entryList(QDir::Files | QDir::Hidden);
    names.removeIf([](const QString& name) { return !IsStoreTemporary(name); });
    return names;
  }

  // Every process the demo instrument holds besides the recording one (whose start comes from
  // the clock of the run) is stored byte for byte.
  void expectDemoStored() {
    VirtualClock clock;
    const auto truth = sim::makeScenario("demo", clock);
    for (const sim::ProcessTruth& p : truth->processes()) {
      if (p.recording) continue;
      const QString base = home.path() + "/Data/" + storedBaseName(p);
      EXPECT_EQ(readBytes(base + ".bin"), truth->sampleBytes(p, 0, p.points)) << base.toStdString();
      EXPECT_EQ(IniFile(base + ".ini").readInteger(params::kProcessSection, "Point", -1), p.points);
    }
  }

  // Starts dalvo-cli and waits until its stderr shows `marker`.
  void startAndWaitFor(QProcess& p, const QStringList& arguments, const QString& marker) {
    p.start(cliPath(), arguments);
    ASSERT_TRUE(p.waitForStarted(10000));
    QDeadlineTimer deadline(30000);
    while (!QString::fromUtf8(err += p.readAllStandardError()).contains(marker) && !deadline.hasExpired())
      p.waitForReadyRead(100);
    ASSERT_TRUE(QString::fromUtf8(err).contains(marker)) << err.toStdString();
  }
  int finish(QProcess& p) {
    EXPECT_TRUE(p.waitForFinished(30000));
    err += p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  TempDir home;
  QByteArray err;
};

TEST_F(DeviceCliTest, DownloadFromTheSimulatorStoresEveryProcessAndReportsWithTimeStamps) {
  const CliResult r = runCli(args({"download", "--port", "sim:demo"}));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(stored().size(), 4);
  expectDemoStored();
  const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
  const QRegularExpression stamped("^\\d\\d:\\d\\d:\\d\\d: ");
  for (const QString& l : lines) EXPECT_TRUE(stamped.match(l).hasMatch()) << l.toStdString();
  EXPECT_EQ(lines.filter("Process readed").size(), 4);
  EXPECT_TRUE(lines.last().endsWith("Complete reading of data from the device"));

  // Read again: the stored ones are known; --full forgets that and reads all of them.
  const CliResult again = runCli(args({"download", "--port", "sim:demo"}));
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_LE(QString::fromUtf8(again.err).count("Process readed"), 1) << "only the recording one, restarted by the new run";
  const CliResult full = runCli(args({"download", "--port", "sim:demo", "--full"}));
  ASSERT_EQ(full.exitCode, 0);
  for (const char* stopped : {"12 february 2024, 09:30", "04 march 2024, 14:05", "20 march 2024, 08:00"})
    EXPECT_TRUE(QString::fromUtf8(full.err).contains(QString("Process readed \"%1\"").arg(stopped))) << stopped;
}

TEST_F(DeviceCliTest, DownloadOverRfc2217FromDalvoSim) {
  QProcess server;
  server.start(simPath(), {"--scenario", "demo"});
  ASSERT_TRUE(server.waitForStarted(10000));
  ASSERT_TRUE(server.waitForReadyRead(10000));
  const QString url = QString::fromUtf8(server.readLine()).trimmed();
  ASSERT_TRUE(url.startsWith("rfc2217://127.0.0.1:")) << url.toStdString();

  const CliResult r = runCli(args({"download", "--port", url}));
  server.terminate();
  server.waitForFinished(10000);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(stored().size(), 4);
  expectDemoStored();
  EXPECT_TRUE(temporaries().isEmpty());
}

TEST_F(DeviceCliTest, StopSignalDuringAPassCancelsItWithoutTemporariesAndFails) {
  QProcess p;
  startAndWaitFor(p, args({"download", "--port", "sim:big", "--follow"}), "version");
  QThread::msleep(800);  // well into the 3750 blocks of the one process
  p.terminate();
  EXPECT_EQ(finish(p), 1) << err.toStdString();
  EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(", ").toStdString();
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(DeviceCliTest, StopSignalWhileConnectingEndsTheCommandAtOnceWithFailure) {
  // dalvo-sim at line speed: connecting takes a while, and the one process would take minutes.
  QProcess server;
  server.start(simPath(), {"--scenario", "big", "--pace"});
  ASSERT_TRUE(server.waitForStarted(10000));
  ASSERT_TRUE(server.waitForReadyRead(10000));
  const QString url = QString::fromUtf8(server.readLine()).trimmed();

  QProcess p;
  p.start(cliPath(), args({"download", "--port", url}));
  ASSERT_TRUE(p.waitForStarted(10000));
  // The stop comes once the command is connecting, however long the program took to start.
  QByteArray serverLog;
  QDeadlineTimer deadline(30000);
  while (!(serverLog += server.readAllStandardError()).contains("client connected") && !deadline.hasExpired())
    server.waitForReadyRead(100);
  ASSERT_TRUE(serverLog.contains("client connected")) << serverLog.toStdString();
  QElapsedTimer stopped;
  stopped.start();
  p.terminate();
  EXPECT_EQ(finish(p), 1) << err.toStdString();
  EXPECT_LT(stopped.elapsed(), 5000) << "the command ends at once";
  server.terminate();
  server.waitForFinished(10000);
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_TRUE(temporaries().isEmpty());
  EXPECT_FALSE(QString::fromUtf8(err).contains("Process readed"));
}

TEST_F(DeviceCliTest, StopSignalBetweenPassesOfFollowEndsNormally) {
  QProcess p;
  startAndWaitFor(p, args({"download", "--port", "sim:empty", "--follow"}), "Complete reading of data from the device");
  ::kill(pid_t(p.processId()), SIGINT);
  EXPECT_EQ(finish(p), 0) << err.toStdString();
}

TEST_F(DeviceCliTest, InterruptedFlashDumpLeavesNoFile) {
  QProcess p;
  startAndWaitFor(p, args({"flash", "--port", "sim:empty"}), "Reading Flash Content from the Device");
  QThread::msleep(300);
  ::kill(pid_t(p.processId()), SIGINT);
  EXPECT_EQ(finish(p), 1) << err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(home.path() + "/Flash.bin"));
}

// Two downloads into one folder at once, as two users (or a user and the unattended service)
// start them: the second leaves the store to the first (at once, status 75, or after waiting
// with --wait), a list meanwhile disturbs nothing, and the first stores its process exactly.
TEST_F(DeviceCliTest, ASecondDownloadLeavesTheStoreToTheFirstAndAListDisturbsNothing) {
  QProcess first;
  startAndWaitFor(first, args({"download", "--port", "sim:big"}), "version");
  QDeadlineTimer deadline(30000);
  while (!QFileInfo::exists(home.path() + "/Store.lock") && !deadline.hasExpired()) QThread::msleep(20);
  ASSERT_TRUE(QFileInfo::exists(home.path() + "/Store.lock")) << "the first holds the store's lock";

  QProcess waiting;  // started now, it waits for the first to finish
  waiting.start(cliPath(), args({"--wait", "300", "download", "--port", "sim:big"}));
  ASSERT_TRUE(waiting.waitForStarted(10000));

  const CliResult refused = runCli(args({"download", "--port", "sim:big"}));
  EXPECT_EQ(refused.exitCode, 75) << refused.err.toStdString();
  const QString expected = QString("The process store is in use by dalvo-cli (process %1 on ").arg(first.processId());
  EXPECT_TRUE(QString::fromUtf8(refused.err).contains(expected)) << refused.err.toStdString();
  EXPECT_FALSE(QString::fromUtf8(refused.err).contains("Process readed"));

  // Lists while the first writes (its sample file has no name yet where the file system allows
  // unnamed files, a private one elsewhere) take nothing away from it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(runCli(args({"list"})).exitCode, 0);
  ASSERT_EQ(first.state(), QProcess::Running) << "the lists ran during the first download";

  EXPECT_TRUE(first.waitForFinished(120000));
  err += first.readAllStandardError();
  EXPECT_EQ(first.exitCode(), 0) << err.toStdString();
  EXPECT_EQ(QString::fromUtf8(err).count("Process readed"), 1);
  VirtualClock clock;
  const auto truth = sim::makeScenario("big", clock);
  const sim::ProcessTruth& p = truth->processes().front();
  EXPECT_EQ(readBytes(home.path() + "/Data/" + storedBaseName(p) + ".bin"), truth->sampleBytes(p, 0, p.points));

  EXPECT_TRUE(waiting.waitForFinished(60000));
  const QString waited = QString::fromUtf8(waiting.readAllStandardError());
  EXPECT_EQ(waiting.exitCode(), 0) << waited.toStdString();
  EXPECT_FALSE(waited.contains("Process readed")) << "it found the process stored";
  EXPECT_TRUE(temporaries().isEmpty());
}

// The unattended download holds the store's lock for each pass only: between its passes the
// user may import, delete and comment.
TEST_F(DeviceCliTest, DownloadFollowLeavesTheStoreFreeBetweenItsPasses) {
  QProcess follow;
  startAndWaitFor(follow, args({"download", "--port", "sim:demo", "--follow"}), "Complete reading of data from the device");
  const QString exported = home.path() + "/p.dlv6";
  const QString stored = home.path() + "/Data/" + QDir(home.path() + "/Data").entryList({"*.ini"}).value(0);
  ASSERT_EQ(runCli(args({"export", stored, exported})).exitCode, 0);
  const CliResult imported = runCli(args({"import", exported}));
  EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  ::kill(pid_t(follow.processId()), SIGINT);
  EXPECT_EQ(finish(follow), 0) << err.toStdString();
}

TEST_F(DeviceCliTest, MissingPortPrintsTheQuestionAndTheReasonAndFails) {
  const CliResult r = runCli(args({"download", "--port", "/dev/ttyDALVO-none"}));
  EXPECT_EQ(r.exitCode, 1);
  const QString text = QString::fromUtf8(r.err);
  EXPECT_TRUE(text.contains("Choose COM-port (/dev/ttyDALVO-none) not exist.\nLink with registrar is impossible.\nContinue?"))
      << r.err.toStdString();
  EXPECT_TRUE(text.contains(": Device /dev/ttyDALVO-none not found\n"));
  EXPECT_TRUE(text.endsWith("No link with the registrar\n"));
  EXPECT_EQ(runCli(args({"download"})).exitCode, 2);
  EXPECT_EQ(runCli(args({"flash", "--port", "sim", "--full"})).exitCode, 2);
}

}  // namespace
