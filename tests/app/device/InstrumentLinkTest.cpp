// The main window with its device worker on the simulated instrument: a first start that
// downloads into the list and the table, a refresh as the recording grows, cancel, the port
// menu, the instrument menu, Abort, and ending the program while a download runs.
#include <atomic>
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <functional>
#include <mutex>
#include <thread>

#include "app/AppTestSupport.h"
#include "app/device/DeviceIntegration.h"
#include "app/main/LinkIndicator.h"
#include "app/device/PortMenuView.h"
#include "app/table/ProcessBrowser.h"
#include "app/table/ProcessTableModel.h"
#include "app/main/StatusHistory.h"
#include "app/main/StatusPanels.h"
#include "platform/WorkerPrompter.h"
#include "device/acquisition/DeviceSession.h"
#include <QImage>
#include <QFile>
#include "device/link/PortMenu.h"
#include "app/screen/ScreenWindow.h"
#include "device/line/SerialLineFactory.h"
#include "sim/SimulatorLine.h"
#include "platform/Clock.h"
#include "support/WaitUntil.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Counts the times a widget is shown, however briefly.
struct ShowCounter : QObject {
  explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) ++count;
    return false;
  }
  int count = 0;
};

// A writer's temporaries: the private ones of today, the fixed names of old.
const QStringList kTemporaries = {"*.b", "*.i", "*.bin.~*", "*.ini.~*"};

QStringList files(const QString& dir, const QStringList& patterns) {
  return QDir(dir).entryList(patterns, QDir::Files);
}

class InstrumentLink : public ::testing::Test {
 protected:
  void TearDown() override {
    window.reset();
    resetProcessWideState();
  }

  // The window on `port` (empty: the start-up rule) with the machine's ports from `systemPorts`.
  // Device names in `instrumentAt` are the simulated demo instrument; other serial devices do
  // not exist.
  // `paced`: the simulated instrument answers at the line's real speed, so a long download
  // stays under way whatever the machine's load.
  void start(const QString& port, bool paced = false) {
    DeviceOptions device;
    device.port = port;
    device.clock = paced ? static_cast<Clock*>(&realClock) : &clock;
    device.ports = [this] {
      std::lock_guard l(m);
      return systemPorts;
    };
    device.makeLine = [this, paced](const QString& name, Clock& c) {
      std::lock_guard l(m);
      if (paced && name.startsWith("sim:")) return makeSimulatorLine(name.mid(4), c, sim::SimulatorOptions{true, 0, {}});
      const bool instrument = IsSimulatorDevice(name) || instrumentAt.contains(name);
      return makeSerialLine(IsSimulatorDevice(name) ? name : instrument ? "sim:demo" : "sim:missing", c);
    };
    window = home.start(prompter, true, nullptr, device);
    window->resize(900, 600);
    window->show();
  }

  QStringList history() const { return window->statusHistory()->lines(); }
  QProgressBar* progressBar() const { return window->statusPanels()->progressBar(); }
  ProcessTableModel* table() const { return window->grid()->tableModel(); }
  QListWidget* list() const { return window->processList(); }
  int listedProcesses() const { return list()->count(); }
  QStringList temporaries() const { return files(home.data(), kTemporaries); }

  ProgramFolder home;
  ScriptedPrompter prompter;
  VirtualClock clock{45000.5};
  SystemClock realClock;
  std::mutex m;
  QList<SystemPort> systemPorts;
  QStringList instrumentAt;
  std::unique_ptr<MainWindow> window;
};

TEST_F(InstrumentLink, FirstStartWithoutASerialAdapterDownloadsTheDemoAndTheTableFollowsTheRecording) {
  setLangId(LangEnglish);
  home.writeSettings("[Config]\nLangId=Eng\n");
  systemPorts = {{"ttyS0", "/dev/ttyS0", false}};  // a built-in port, as most machines list one
  start({});
  EXPECT_EQ(window->panelText(StatusPanels::LinkPanel), "Connecting...");
  EXPECT_TRUE(window->action("ARetryRd")->isVisible());
  EXPECT_TRUE(window->action("AUpdateRead")->isVisible());
  EXPECT_FALSE(window->action("AFlashRd")->isVisible()) << "Flash is not \"Yes\"";

  ShowCounter progressShown(progressBar());
  ASSERT_TRUE(waitUntil([&] {
    return listedProcesses() == 4 && !progressBar()->isVisible() && table()->rowCount() > ProcessTable::kCaptionRows;
  }));
  EXPECT_EQ(progressShown.count, 1);
  EXPECT_FALSE(window->statusPanels()->cancelButton()->isVisible());
  EXPECT_EQ(files(home.data(), {"*.ini"}).size(), 4);
  EXPECT_TRUE(temporaries().isEmpty());
  EXPECT_EQ(window->panelText(StatusPanels::PortPanel), "sim:demo");
  EXPECT_EQ(history().filter("Port selected (sim:demo)").size(), 1) << history().join("\n").toStdString();
  EXPECT_EQ(history().filter("Process readed").size(), 4);
  // The demo was this run's choice: nothing is stored, so a real adapter is used once present.
  EXPECT_EQ(home.setting("Config", "COMPortNumber"), "");
  EXPECT_EQ(home.setting("Config", "COMPortDevice"), "");
  EXPECT_TRUE(window->menu("itmDevice")->menuAction()->isVisible());
  ASSERT_TRUE(waitUntil([&] { return window->panelText(StatusPanels::LinkPanel).startsWith("Last Read - "); }));
  EXPECT_EQ(window->statusPanels()->linkIndicator()->color(), window->palette().color(QPalette::Button));

  // The process still recording: its table grows by the samples read at the next command.
  int recording = -1;
  for (int i = 0; i < listedProcesses(); ++i)
    if (list()->item(i)->text().endsWith("???")) recording = i;
  ASSERT_GE(recording, 0);
  list()->setCurrentRow(recording);
  const QString ini = window->browser().selectedProcess();
  auto storedPoints = [&] { return IniFile(ini).readInteger("ProcParam", "Point", -1); };
  const int pointsBefore = storedPoints();
  // The entry may have been selected already, its table due at the next refresh tick.
  ASSERT_TRUE(waitUntil([&] {
    return window->currentProcess() == ini && table()->rowCount() == ProcessTable::kCaptionRows + pointsBefore;
  }));
  QSignalSpy resets(table(), &QAbstractItemModel::modelReset);
  QSignalSpy appended(table(), &QAbstractItemModel::rowsInserted);
  clock.advance(30'000);  // the demo records every 10 s (protocol waits add a little more)
  window->action("AUpdateRead")->trigger();
  ASSERT_TRUE(waitUntil([&] {
    const int points = storedPoints();
    return points >= pointsBefore + 3 && table()->rowCount() == ProcessTable::kCaptionRows + points;
  })) << pointsBefore << " " << storedPoints() << " " << table()->rowCount() << "\n"
      << history().join("\n").toStdString();
  EXPECT_EQ(resets.count(), 0) << "a refresh appends rows, it does not refill the table";
  EXPECT_GE(appended.count(), 1);
  EXPECT_EQ(listedProcesses(), 4);
  EXPECT_EQ(history().filter("Reading new data from the device").size(), 1);
}

TEST_F(InstrumentLink, CancelDuringADownloadLeavesNoTemporariesAndHidesTheProgress) {
  start("sim:big", true);
  ASSERT_TRUE(waitUntil([&] { return progressBar()->isVisible() && progressBar()->value() > 0; }));
  window->statusPanels()->cancelButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !progressBar()->isVisible(); }));
  EXPECT_FALSE(window->statusPanels()->cancelButton()->isVisible());
  EXPECT_EQ(history().filter("Нажата кнопка отмены").size(), 1) << history().join("\n").toStdString();
  // The worker has deleted its temporaries before it hid the progress bar.
  EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(" ").toStdString();
  EXPECT_TRUE(files(home.data(), {"*.ini", "*.bin"}).isEmpty());
  EXPECT_EQ(listedProcesses(), 0);
}

TEST_F(InstrumentLink, PortMenuShowsTheDiscoveredPortsAndTheSimulatorAndAChoiceSelectsThePort) {
  home.writeSettings("[Config]\nLangId=Rus\nFlash=Yes\nCOMPortNumber=1\n");
  systemPorts = {{"ttyS0", "/dev/ttyS0", false}, {"ttyUSB0", "/dev/ttyUSB0", true}};
  instrumentAt = {"/dev/ttyUSB0"};
  start("sim:demo");
  EXPECT_TRUE(window->action("AFlashRd")->isVisible()) << "Flash = \"Yes\"";
  PortMenuView& view = window->device()->portMenu();
  ASSERT_TRUE(waitUntil([&] { return view.simulatorAction()->isChecked(); }));

  QMenu* submenu = window->menu("itmCOMport");
  QMenu* popup = window->findChild<QMenu*>("PopupMenuCOMportChange");
  ASSERT_NE(popup, nullptr);
  for (QMenu* menu : {submenu, popup}) {
    QStringList shown;
    for (QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator()) shown << a->objectName() + "=" + a->text() + (a->isChecked() ? " *" : "");
    EXPECT_EQ(shown, QStringList({"ACOM1=COM1\t/dev/ttyS0", "ACOM2=COM33\t/dev/ttyUSB0",
                                  "ACOMSimulator=sim:demo\tсимулятор прибора *"}))
        << menu->objectName().toStdString();
  }
  EXPECT_TRUE(submenu->menuAction()->isVisible());
  EXPECT_EQ(home.setting("Config", "COMPortNumber"), "1") << "the port of this run is not stored";

  // Opening the pop-up over the port panel lists the ports again: an adapter plugged in since.
  {
    std::lock_guard l(m);
    systemPorts.append({"ttyUSB1", "/dev/ttyUSB1", true});
  }
  StatusPanels* bar = window->statusPanels();
  QTest::mouseClick(bar, Qt::RightButton, {}, bar->panelRect(StatusPanels::PortPanel).center());
  ASSERT_TRUE(waitUntil([&] { return window->findChild<QAction*>("ACOM3")->isVisible(); }));
  EXPECT_EQ(window->findChild<QAction*>("ACOM3")->text(), "COM34\t/dev/ttyUSB1");
  popup->hide();

  // Choosing COM33: the worker opens it, the instrument answers, the choice is stored.
  window->findChild<QAction*>("ACOM2")->trigger();
  ASSERT_TRUE(waitUntil([&] { return home.setting("Config", "COMPortNumber") == "33"; }));
  ASSERT_TRUE(waitUntil([&] { return history().filter("Выбран порт (COM33)").size() == 1; }));
  EXPECT_EQ(window->panelText(StatusPanels::PortPanel), "COM33");
  EXPECT_TRUE(window->findChild<QAction*>("ACOM2")->isChecked());
  EXPECT_FALSE(view.simulatorAction()->isChecked());
  EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("\n").toStdString();

  // The menu follows the language.
  window->action("AEnglish")->trigger();
  EXPECT_EQ(view.simulatorAction()->text(), "sim:demo\tinstrument simulator");
}

TEST_F(InstrumentLink, TheScreenCommandOpensAWindowThatShowsTheInstrumentsScreen) {
  start("sim:demo");
  QAction* command = window->action("AGetScreenshot");
  ASSERT_TRUE(command->isVisible());
  ASSERT_TRUE(waitUntil([&] { return window->device()->portMenu().simulatorAction()->isChecked(); }));
  command->trigger();
  ScreenWindow* screen = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (screen = window->findChild<ScreenWindow*>()) != nullptr; }));
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(home.root() + "/Screenshot.bmp"); }));
  QImage picture(home.root() + "/Screenshot.bmp");
  EXPECT_FALSE(picture.isNull());
  // The instrument's screen is not blank: some pixel differs from the top-left background.
  bool inked = false;
  for (int y = 0; y < picture.height() && !inked; ++y)
    for (int x = 0; x < picture.width() && !inked; ++x) inked = picture.pixel(x, y) != picture.pixel(picture.width() / 2, 4);
  EXPECT_TRUE(inked);
  window->close();
  EXPECT_TRUE(window->findChildren<ScreenWindow*>().isEmpty() || !command->isVisible());
}

TEST_F(InstrumentLink, AbortInAPortQuestionEndsTheProgramWithExitCodeOne) {
  start("sim:nonesuch");  // does not open; the scripted answer is Abort
  QSignalSpy ended(window->device(), &DeviceIntegration::programEndRequested);
  ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
  EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
  EXPECT_EQ(window->device()->session(), nullptr) << "the worker has ended first";
  EXPECT_EQ(prompter.texts(), QStringList({"Выбранный COM-порт (sim:nonesuch) не существует.\nОбмен с "
                                           "регистратором невозможен.\nПродолжить выполнение?"}));
}

TEST_F(InstrumentLink, ClosingTheWindowWhileAQuestionWaitsForItsBoxDoesNotHang) {
  start("sim:nonesuch");
  QSignalSpy ended(window->device(), &DeviceIntegration::programEndRequested);
  // No events processed: the worker's question cannot reach the window before it closes.
  window->close();
  EXPECT_EQ(window->device()->session(), nullptr);
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompter.texts().isEmpty());
  EXPECT_EQ(ended.count(), 0) << "a question given up at exit is not an Abort";
}

TEST(WorkerPrompterTest, AnswersComeFromTheWindowAndAQuestionIsGivenUpAtRelease) {
  ensureApp();
  ScriptedPrompter inner;
  inner.queue(PromptButton::Retry);
  WorkerPrompter prompter(inner);
  std::atomic<PromptButton> first{PromptButton::None}, second{PromptButton::None};
  std::thread worker([&] { first = prompter.ask("first", PromptIcon::Question, PromptButtons::AbortRetryIgnore); });
  ASSERT_TRUE(waitUntil([&] { return first != PromptButton::None; }));
  worker.join();
  EXPECT_EQ(first.load(), PromptButton::Retry);

  // Nobody answers the second: at release it gets Ignore (not Abort, which would end the
  // program with exit code 1), and the window never sees it.
  std::thread waiting([&] { second = prompter.ask("second", PromptIcon::Question, PromptButtons::AbortRetryIgnore); });
  QThread::msleep(50);
  prompter.release();
  waiting.join();
  EXPECT_EQ(second.load(), PromptButton::Ignore);
  QCoreApplication::processEvents();
  EXPECT_EQ(inner.texts(), QStringList{"first"});
  EXPECT_EQ(prompter.ask("later", PromptIcon::Warning, PromptButtons::RetryCancel), PromptButton::Cancel);
}

// What the link panel shows follows a language switch at once, as every other text does.
TEST_F(InstrumentLink, TheLinkPanelFollowsALanguageSwitchAtOnce) {
  start("sim:demo");
  const QString russian = QStringLiteral("Последнее чтение - ");
  ASSERT_TRUE(waitUntil([&] { return window->panelText(StatusPanels::LinkPanel).startsWith(russian); }))
      << window->panelText(StatusPanels::LinkPanel).toStdString();
  const QString time = window->panelText(StatusPanels::LinkPanel).mid(russian.size());
  window->setLanguage(LangEnglish);
  EXPECT_EQ(window->panelText(StatusPanels::LinkPanel), "Last Read - " + time);
  window->setLanguage(LangRussian);
  EXPECT_EQ(window->panelText(StatusPanels::LinkPanel), russian + time);
}

// The program itself, stopped by the system in the middle of a long download.
TEST(DalvoProgram, TerminatedDuringADownloadEndsWithCodeZeroAndLeavesNoTemporaries) {
  ProgramFolder home;
  home.writeSettings("[Config]\nLangId=Eng\n");
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(DALVO_BINARY_DIR "/src/dalvo"), {"--home", home.root(), "--port", "sim:big"});
  ASSERT_TRUE(program.waitForStarted(10000));
  // The pass holds the store's lock; its sample file has no name until it is whole where the
  // file system allows unnamed files, so the download is seen by its lock and its first rows.
  ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(home.root() + "/Store.lock"); }, 60000))
      << program.readAllStandardError().toStdString();
  QThread::msleep(2000);
  ASSERT_EQ(program.state(), QProcess::Running);
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_TRUE(files(home.data(), kTemporaries).isEmpty());
  EXPECT_FALSE(home.setting("FormMain", "Width").isEmpty()) << "the exit sequence ran";
}

}  // namespace
