// The device session in a real worker thread: a whole download driven by its timers, the live
// samples of an extension, the screen and keypad, cancel and Abort, with every signal received
// on the test's own thread.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <set>

#include "device/acquisition/DeviceSession.h"
#include "device/status/DeviceStatusTexts.h"
#include "model/Language.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "support/TempDir.h"
#include "support/ScopedLanguage.h"

#include <gtest/gtest.h>

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Runs a DeviceSession on a worker thread and turns its signals into plain fields that the tests
// check. start() writes the port to the settings file, connects the signals and hands the session
// to the worker, so it must come before session() is used. waitForSignal() then spins the test's
// event loop, and the recording lambdas run there because their context object, receiver, lives on
// the test thread. A finished pass, a screen reading or an abort request ends the wait. The fields
// therefore change only while that loop runs, and the assertions after it need no lock.
class DeviceSessionTest : public ::testing::Test {
 protected:
  const ScopedLanguage english_{LangEnglish};

  // Starts a session on `device` with everything it reports recorded.
  void start(const QString& device) {
    // The session gets its port from this file, as the device name is not passed to it directly,
    // so the entry must be written before the session starts.
    IniFile(paths.settingsFile()).writeString("Config", "COMPortDevice", device);
    // The port lister returns one fixed entry, which keeps the result independent of the serial
    // ports of the machine running the test.
    auto session = std::make_unique<DeviceSession>(paths, prompter, clock, SerialLineMaker{}, [] {
      return QList<SystemPort>{{"ttyS0", "/dev/ttyS0", false}};
    });
    // Ownership moves to the worker at the end of start(); this pointer serves only to make the
    // connections before that, so that no early signal is missed.
    DeviceSession* s = session.get();
    // Each lambda calls this first. A signal delivered on another thread would add a second entry
    // to the set.
    auto note = [this] { threads.insert(QThread::currentThread()); };
    QObject::connect(s, &DeviceSession::statusReported, &receiver,
                     [=, this](const DeviceStatus& d) { note(), statuses << StatusText(d, LangEnglish); });
    QObject::connect(s, &DeviceSession::progressStarted, &receiver, [=, this](int) { note(), ++starts; });
    // The total is updated before the hook runs, so onAdvance sees a count that includes the
    // current step.
    QObject::connect(s, &DeviceSession::progressAdvanced, &receiver, [=, this](int n) {
      note(), advanced += n;
      if (onAdvance) onAdvance();
    });
    QObject::connect(s, &DeviceSession::progressFinished, &receiver, [=, this] { note(), ++finishes; });
    QObject::connect(s, &DeviceSession::refreshRequested, &receiver, [=, this] { note(), ++refreshes; });
    QObject::connect(s, &DeviceSession::processListChanged, &receiver, [=, this] { note(), ++lists; });
    QObject::connect(s, &DeviceSession::portTextChanged, &receiver, [=, this](const QString& t) { note(), portText = t; });
    QObject::connect(s, &DeviceSession::portMenuChanged, &receiver, [=, this](const PortMenuState& m) { note(), menu = m; });
    QObject::connect(s, &DeviceSession::activityChanged, &receiver, [=, this](LinkActivity a) { note(), activities << int(a); });
    QObject::connect(s, &DeviceSession::liveAlarms, &receiver, [=, this](const QStringList& lines, bool sound) {
      note(), live.push_back({lines, sound});
    });
    QObject::connect(s, &DeviceSession::screenRead, &receiver, [=, this](bool ok, const QByteArray& image) {
      note(), screens.push_back({ok, image});
      loop.quit();
    });
    QObject::connect(s, &DeviceSession::keyPressed, &receiver, [=, this](int code, bool ok) { note(), keys.push_back({code, ok}); });
    QObject::connect(s, &DeviceSession::passFinished, &receiver, [=, this](PassOutcome o) {
      note(), outcomes.push_back(o);
      loop.quit();
    });
    QObject::connect(s, &DeviceSession::abortRequested, &receiver, [=, this](int code) {
      note(), abortCode = code;
      loop.quit();
    });
    worker.emplace(std::move(session));
  }
  DeviceSession* session() { return worker->session(); }
  // Runs the test thread's event loop until a signal quits it.
  void waitForSignal() {
    // The timeout exits with 1 while quit() gives 0, which is how the assertion tells a silent
    // session from a delivered signal.
    QTimer::singleShot(30000, &loop, [this] { loop.exit(1); });
    ASSERT_EQ(loop.exec(), 0) << "no signal within 30 s";
  }

  TempDir home;
  ProgramPaths paths{home.path()};
  VirtualClock clock{45000.5};
  ScriptedPrompter prompter;
  QObject receiver;
  QEventLoop loop;
  // Declared after the paths, clock and prompter given to the session, so it is destroyed before
  // them.
  std::optional<DeviceThread> worker;

  std::set<QThread*> threads;
  QStringList statuses;
  int starts = 0, advanced = 0, finishes = 0, refreshes = 0, lists = 0, abortCode = -1;
  QString portText;
  PortMenuState menu;
  QList<int> activities;
  std::vector<std::pair<QStringList, bool>> live;
  std::vector<std::pair<bool, QByteArray>> screens;
  std::vector<std::pair<int, bool>> keys;
  std::vector<PassOutcome> outcomes;
  // Empty unless a test sets it; it runs on the test thread, inside waitForSignal().
  std::function<void()> onAdvance;
};

TEST_F(DeviceSessionTest, DownloadsOnItsOwnThreadAndReportsEverythingOnTheCallersThread) {
  start("sim:demo");
  waitForSignal();
  ASSERT_EQ(outcomes, std::vector<PassOutcome>{PassOutcome::Completed});
  EXPECT_EQ(threads, std::set<QThread*>{QThread::currentThread()});
  EXPECT_EQ(portText, "sim:demo");
  EXPECT_TRUE(menu.simulator.checked);
  EXPECT_TRUE(statuses.contains("Port selected (sim:demo)"));
  EXPECT_TRUE(statuses.contains("Dalvo-2.5 version: 15 june 2019"));
  EXPECT_EQ(statuses.filter("Process readed").size(), 4);
  EXPECT_EQ(statuses.last(), "Complete reading of data from the device");
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(refreshes, 4);
  EXPECT_EQ(lists, 4);
  EXPECT_GT(advanced, 180);
  EXPECT_TRUE(activities.contains(int(LinkActivity::Busy)));
  EXPECT_EQ(QDir(paths.dataDir()).entryList({"*.ini"}).size(), 4);
  // The day fills the low five bits, the month starts at bit 5 and the years since 2000 at bit 9:
  // 15 + 192 + 9728 = 9935 for 15 June 2019.
  EXPECT_EQ(session()->packedFirmwareDate(), 15 + 6 * 32 + 19 * 512);

  // Three more samples of the recording, read at once: each is checked against the limits, here
  // an upper limit every value of the recording's first sensor reaches.
  IniFile(paths.alarmFile()).writeString("Max", "A1D1_Val", "-1e30");
  IniFile(paths.alarmFile()).writeString("Max", "A1D1_On", "Yes");
  session()->setLiveCheckEnabled(true);
  clock.advance(30'000);
  // Queued, so the read runs on the session's own thread. The limits, the live check and the clock
  // are set beforehand; the advance of 30,000 yields the three samples expected below.
  QMetaObject::invokeMethod(session(), &DeviceSession::updateRead, Qt::QueuedConnection);
  waitForSignal();
  ASSERT_EQ(outcomes.back(), PassOutcome::Completed);
  ASSERT_EQ(live.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(live[k].first.size(), 1) << live[k].first.join('\n').toStdString();
    EXPECT_TRUE(live[k].first.value(0).startsWith("The value is above the threshold. Sensor \"Ad1D1\". "));
    EXPECT_TRUE(live[k].second);
  }

  // The screen, and a key followed by the screen.
  QMetaObject::invokeMethod(session(), &DeviceSession::readScreen, Qt::QueuedConnection);
  waitForSignal();
  // keyPressed does not end the wait; the screen reading that follows the key does, so both
  // results are recorded when waitForSignal() returns.
  QMetaObject::invokeMethod(session(), "pressKey", Qt::QueuedConnection, Q_ARG(int, 77));
  waitForSignal();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(screens[0].first);
  EXPECT_EQ(screens[0].second.size(), 1024);
  EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{77, true}}));
  EXPECT_TRUE(screens[1].first);
}

TEST_F(DeviceSessionTest, CancelFromTheCallersThreadStopsTheDownloadWithoutTemporaries) {
  start("sim:big");
  onAdvance = [this] {
    // The lower bound lets the pass get under way, and the upper one ends the repeated calls.
    // Cancel is called directly from the test thread, for example at a total of 101, but not at
    // 200.
    if (advanced > 100 && advanced < 200) session()->cancel();
  };
  waitForSignal();
  ASSERT_EQ(outcomes, std::vector<PassOutcome>{PassOutcome::Cancelled});
  EXPECT_TRUE(statuses.contains("Pressed the cancel button"));
  EXPECT_TRUE(QDir(paths.dataDir()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no pair, no temporary";
  // Progress is closed exactly once for a cancelled pass too, as for a completed one.
  EXPECT_EQ(finishes, 1);
}

TEST_F(DeviceSessionTest, AbortInAPortQuestionAsksTheOwnerToEndTheProgram) {
  start("sim:nonesuch");  // cannot be opened; the scripted answer is Abort
  waitForSignal();
  // Here abortRequested ends the wait instead of passFinished, which is why no outcome is
  // recorded. The initial -1 would show that no abort arrived.
  EXPECT_EQ(abortCode, 1);
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts()[0], "Choose COM-port (sim:nonesuch) not exist.\nLink with registrar is impossible.\nContinue?");
  EXPECT_TRUE(outcomes.empty());
}

}  // namespace
