// Live monitoring in the main window: the recording of the simulated instrument crosses a
// limit, the line goes into the live alarm window, the sound plays once per sample; the same
// through dalvo-cli download --alarms.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include "alarms/AlarmTestSupport.h"
#include "alarms/ui/LiveAlarmMonitor.h"
#include "alarms/ui/AlarmWindow.h"
#include "app/AppTestSupport.h"
#include "app/device/DeviceIntegration.h"
#include "app/table/ProcessBrowser.h"
#include "device/line/SerialLineFactory.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "support/CliRunner.h"
#include "support/WaitUntil.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// The demo's recording: adapter 1 with two temperatures, a humidity and a dew point, and the
// instrument's own module 33. Every value of its first sensor is at least -1e30.
const char* kLimits = "[Global]\nEnable=Yes\nErrorEnable=Yes\n[Max]\nA1D1_Val=-1e30\nA1D1_On=Yes\n";

struct LiveMonitoring : ::testing::Test {
  AlarmTextDefaults texts;
  ProgramFolder folder;
  ScriptedPrompter prompter;
  VirtualClock clock{45000.5};
  CountingSoundPlayer sound;
  std::unique_ptr<MainWindow> window;

  void start() {
    DeviceOptions device;
    device.port = QStringLiteral("sim:demo");
    device.clock = &clock;
    device.ports = [] { return QList<SystemPort>{}; };
    device.makeLine = [](const QString& name, Clock& c) { return makeSerialLine(name, c); };
    device.sound = &sound;
    window = folder.start(prompter, true, nullptr, device);
    window->resize(700, 200);
    window->move(100, 50);
    window->show();
  }
  int storedRecordingPoints() {
    for (const QString& name : QDir(folder.data()).entryList({"*.ini"})) {
      const IniFile ini(folder.data() + "/" + name);
      if (ini.readString("ProcParam", "StopTime") == "???") return ini.readInteger("ProcParam", "Point", -1);
    }
    return -1;
  }
  // One pass of the minute timer now, `seconds` of recording later; the samples it appended.
  int readNewSamples(int seconds) {
    const int before = storedRecordingPoints();
    clock.advance(seconds * 1000);
    window->action("AUpdateRead")->trigger();
    EXPECT_TRUE(waitUntil([&] { return storedRecordingPoints() > before; }));
    return storedRecordingPoints() - before;
  }
  AlarmWindow* liveWindow() { return window->device()->liveAlarms().window(); }
};

}  // namespace

TEST_F(LiveMonitoring, ALimitCrossedWhileRecordingGivesALineAndOneSoundPerSample) {
  writeIniText(ProgramPaths(folder.root()).alarmFile(), QString::fromUtf8(kLimits));
  start();
  ASSERT_TRUE(window->alarmEnableBox()->isChecked());
  ASSERT_TRUE(waitUntil([&] { return window->processList()->count() == 4; }));
  EXPECT_EQ(liveWindow(), nullptr) << "samples of a process written in full are not checked";
  EXPECT_TRUE(sound.played().isEmpty());

  const int appended = readNewSamples(10);
  ASSERT_TRUE(waitUntil([&] { return liveWindow() && liveWindow()->messageCount() == appended; }));
  AlarmWindow* first = liveWindow();
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->lines().first().startsWith(QStringLiteral("Значение выше заданного порога. Датчик \"Ад1Д1\". ")));
  EXPECT_EQ(first->findChild<QLabel*>("LabelMesCnt")->text(), QStringLiteral("Сообщений: ") + QString::number(appended));
  EXPECT_EQ(sound.played(), QStringList(appended, folder.root() + "/Alarm.wav"));
  // Placed beside the main window: below it, left edges aligned.
  EXPECT_EQ(first->frameGeometry().topLeft(), window->frameGeometry().bottomLeft() + QPoint(0, 1));

  // Closed by the user: the next line opens a new window whose counter starts again.
  const int firstNo = first->windowNo();
  first->findChild<QPushButton*>("Button1")->click();
  ASSERT_TRUE(waitUntil([&] { return liveWindow() == nullptr; }));
  const int more = readNewSamples(10);
  ASSERT_TRUE(waitUntil([&] { return liveWindow() && liveWindow()->messageCount() == more; }));
  EXPECT_GT(liveWindow()->windowNo(), firstNo);

  // The box off: no more lines, no sound.
  window->alarmEnableBox()->click();
  const int heard = int(sound.played().size());
  readNewSamples(10);
  QCoreApplication::processEvents();
  EXPECT_EQ(liveWindow()->messageCount(), more);
  EXPECT_EQ(sound.played().size(), heard);
}

TEST(LiveMonitoringCli, DownloadAlarmsPrintsTheLinesOfEachNewSample) {
  TempDir home;
  writeIniText(home.file("Config/Alarm.ini"), QString::fromUtf8(kLimits));
  // dalvo-sim keeps recording between connections: the first download stores the recording in
  // full (unchecked), the next one extends it by the samples taken meanwhile (one each 10 s),
  // each checked. --follow runs the same check on every pass, a minute apart.
  QProcess server;
  server.start(QStringLiteral(DALVO_BINARY_DIR "/src/sim/main/dalvo-sim"), {"--scenario", "demo"});
  ASSERT_TRUE(server.waitForStarted(10000));
  ASSERT_TRUE(server.waitForReadyRead(10000));
  const QString url = QString::fromUtf8(server.readLine()).trimmed();
  const QStringList download{"--home", home.path(), "--lang", "eng", "download", "--port", url, "--alarms"};
  const CliResult first = runCli(download);
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_TRUE(first.out.isEmpty());
  QThread::msleep(10500);
  const CliResult second = runCli(download);
  server.terminate();
  server.waitForFinished(10000);
  ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
  const QList<QByteArray> lines = second.out.trimmed().split('\n');
  EXPECT_GE(lines.size(), 1);
  for (const QByteArray& line : lines)
    EXPECT_TRUE(line.startsWith("The value is above the threshold. Sensor \"Ad1D1\". ")) << line.toStdString();
}
