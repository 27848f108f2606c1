// The limit check of the process shown in the main window: its alarm window, message boxes and
// status lines, and the command line's check printing the window's lines.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "alarms/AlarmTestSupport.h"
#include "alarms/ui/StoredCheckRun.h"
#include "alarms/ui/AlarmWindow.h"
#include "app/AppTestSupport.h"
#include "app/table/ProcessBrowser.h"
#include "app/main/StatusHistory.h"
#include "support/CliRunner.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Runs the check through the main window's menu action, as a user does. Processes written before
// start() are listed at once; later ones need buildProcessList(). Limits may be written at any
// time before check(). The window is declared last so that it is destroyed before the prompter it
// points to.
struct StoredCheckWindow : ::testing::Test {
  AlarmTextDefaults texts;
  ProgramFolder folder;
  ScriptedPrompter prompter;
  std::unique_ptr<MainWindow> window;

  void start() {
    window = folder.start(prompter);
    window->resize(700, 500);
    window->show();
  }
  void limits(const char* text) { writeIniText(ProgramPaths(folder.root()).alarmFile(), QString::fromUtf8(text)); }
  // Runs the command and waits for its end; the window it opened, if any.
  AlarmWindow* check(StoredCheckOutcome expected) {
    window->action("ACheckBoundsAlarm")->trigger();
    // The run is a child of the main window, and children of earlier runs may still be there, so
    // the last one is taken as the run just started.
    const QList<StoredCheckRun*> runs = window->findChildren<StoredCheckRun*>();
    if (runs.isEmpty()) {
      ADD_FAILURE() << "no run started";
      return nullptr;
    }
    AlarmWindow* opened = nullptr;
    bool done = false;
    StoredCheckOutcome outcome{};
    // Connected after the trigger, so the run has to report its end later, from the event loop. A
    // signal sent during trigger() itself would be missed.
    QObject::connect(runs.last(), &StoredCheckRun::finished, [&](AlarmWindow* w, StoredCheckOutcome o) {
      opened = w;
      outcome = o;
      done = true;
    });
    // A run that never ends fails the test after 30 seconds instead of hanging it.
    QElapsedTimer guard;
    guard.start();
    while (!done && guard.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(done);
    EXPECT_EQ(outcome, expected);
    return opened;
  }
  QStringList history() const { return window->statusHistory()->lines(); }
};

}  // namespace

TEST_F(StoredCheckWindow, BreachesOpenANewWindowPerRunWithTheLinesTheCommandLinePrints) {
  // The 15 May process: temperatures 20; 20,25; 20,5; 20,75; 21 every 10 s from 09:30:00.
  folder.writeSmallStore();
  // A value equal to the limit counts as a breach. The samples 20,5; 20,75 and 21 lie at 09:30:20,
  // :30 and :40, and the line ends one 10 s period after the last of them, at 09:30:50.
  limits("[Max]\nA1D1_Val=20,5\nA1D1_On=Yes\n");
  start();
  // Row 0 is the process of 14 May, row 1 that of 15 May.
  window->processList()->setCurrentRow(1);
  const QString expected = QStringLiteral("Значение выше заданного порога. Датчик \"Ад1Д1\". 15.05.2020, 09:30:20 - 15.05.2020, 09:30:50");

  AlarmWindow* first = check(StoredCheckOutcome::Found);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->lines(), QStringList{expected});
  EXPECT_EQ(first->findChild<QLabel*>("LabelMesCnt")->text(), QStringLiteral("Сообщений: 1"));
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Выход значений за пределы"));
  EXPECT_TRUE(history().last().endsWith(QStringLiteral("Обнаружено превышение показаний датчика(ов)!")));
  EXPECT_EQ(history().filter(QStringLiteral("Проверка граничных значений")).size(), 1);
  EXPECT_TRUE(prompter.texts().isEmpty());

  // The first window stays open and is not reused, so two runs can be compared side by side.
  AlarmWindow* second = check(StoredCheckOutcome::Found);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->windowNo(), first->windowNo() + 1);

  // A language switch rewords the open window; the line shown stays as it was.
  window->setLanguage(LangEnglish);
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Excess parameters"));
  EXPECT_EQ(first->findChild<QLabel*>("LabelMesCnt")->text(), QStringLiteral("Messages: 1"));
  EXPECT_EQ(first->findChild<QPushButton*>("Button1")->text(), QStringLiteral("OK"));
  EXPECT_EQ(first->lines(), QStringList{expected});
  // The command line texts expected below are Russian, and the language is shared by the whole
  // test program.
  window->setLanguage(LangRussian);

  // Works on the same folder and limits, with the process named by its file name without
  // extension. Breaches give exit code 3, with the lines on standard output and the summary on the
  // error stream.
  const CliResult cli = runCli({"--home", folder.root(), "check", "200515_0930"});
  EXPECT_EQ(cli.exitCode, 3) << cli.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(cli.out), first->lines().join('\n') + '\n');
  EXPECT_EQ(QString::fromUtf8(cli.err), QStringLiteral("Обнаружено превышение показаний датчика(ов)!\n"));
}

TEST_F(StoredCheckWindow, OutcomesWithoutAWindowSpeakInABoxAndTheStatusLine) {
  start();
  // The folder holds no process yet, so there is nothing to check.
  EXPECT_EQ(check(StoredCheckOutcome::NoData), nullptr);
  EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Нет данных для проверки")});

  folder.writeSmallStore();
  window->buildProcessList();
  window->processList()->setCurrentRow(0);
  // Cleared before each run, so that texts() holds just the boxes of that run.
  prompter.clear();
  EXPECT_EQ(check(StoredCheckOutcome::NoLimits), nullptr);
  EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Не заданы граничные значения для проверки\n(см. меню "
                                                         "Параметры -> Настройка границ и предупреждений)")});
  // The status line carries the first line of the box without the menu hint.
  EXPECT_TRUE(history().last().endsWith(QStringLiteral("Не заданы граничные значения для проверки")));

  // The three samples of 14 May reach 20,5 at most, well below 30.
  limits("[Max]\nA1D1_Val=30\nA1D1_On=Yes\n");
  prompter.clear();
  EXPECT_EQ(check(StoredCheckOutcome::NothingFound), nullptr);
  EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Нет значений, превышающих граничные")});

  // An unreadable sample file asks Retry or Cancel; Retry checks again.
  QFile::remove(folder.data() + "/200514_0930.bin");
  prompter.clear();
  // Only one answer is queued. The file is still missing on the second try, so the question comes
  // again and is answered with Cancel, which ends the run.
  prompter.queue(PromptButton::Retry);
  EXPECT_EQ(check(StoredCheckOutcome::SampleFileUnreadable), nullptr);
  const std::deque<Prompt> asked = prompter.prompts();
  // Stops the test here if the count is wrong, since the lines below index into the list.
  ASSERT_EQ(asked.size(), 2u) << "Retry, then Cancel";
  EXPECT_EQ(asked[0].text, QStringLiteral("Не удается прочитать файл данных ") + folder.data() + "/200514_0930.bin");
  EXPECT_EQ(asked[0].buttons, PromptButtons::RetryCancel);
  EXPECT_EQ(asked[0].icon, PromptIcon::Warning);
  EXPECT_TRUE(window->findChildren<AlarmWindow*>().isEmpty());
}
