// The main window's frame: menus and captions in both languages, Qt's own translations, the
// status bar operations, refresh events, message boxes from a worker thread, settings dialogs,
// about and help.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <thread>

#include "app/dialogs/AboutDialog.h"
#include "app/AppTestSupport.h"
#include "desktop/MenuAccelerators.h"
#include "widgets/GuiPrompter.h"
#include "app/help/HelpWindow.h"
#include <QTextBrowser>
#include "app/main/LinkIndicator.h"
#include "widgets/MenuPruner.h"
#include "desktop/RefreshRegistry.h"
#include "app/main/StatusHistory.h"
#include "app/main/StatusPanels.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Gives each test a window of its own, started before the test body on the folder `home` with
// `prompter` for its questions, so an action hidden or a language switched in one test does not
// reach the next through the window.
struct MainWindowTest : ProgramWindowTest<> {
  void SetUp() override { window = home.start(prompter); }
  // Hidden entries are left out and the order is kept, so a single list comparison checks both
  // which menus show and where they stand. ShownMenuText gives the title as the user reads it,
  // which keeps accelerator letters out of the expected lists.
  QStringList menuBarTitles() const {
    QStringList out;
    for (QAction* a : window->menuBar()->actions())
      if (a->isVisible()) out << ShownMenuText(a->text());
    return out;
  }
};

// Runs `answer` on the first message box that shows up.
void answerNextMessageBox(std::function<void(QMessageBox*)> answer) {
  // Call this before the code that opens the box. A modal box blocks its caller in an event loop
  // of its own, and the zero-interval timer goes on firing inside that loop until a QMessageBox is
  // the active modal widget. It polls on if no box comes up.
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      // Stopped before the answer runs, because the answer may process events and a second timeout
      // would then answer twice. The timer is in the middle of its own signal here, so it is
      // released with deleteLater and not deleted directly.
      timer->stop();
      timer->deleteLater();
      answer(box);
    }
  });
  timer->start();
}

}  // namespace

TEST_F(MainWindowTest, MenusHoldOnlyCommandsThatWork) {
  // Without the instrument the instrument menu holds only the limit check of a stored process.
  EXPECT_EQ(menuBarTitles(), QStringList({"Файл", "Правка", "Прибор", "Параметры", "Помощь"}));
  // This is the last visible entry of the instrument menu, so hiding it has to take the whole menu
  // off the bar.
  window->action("ACheckBoundsAlarm")->setVisible(false);
  EXPECT_EQ(menuBarTitles(), QStringList({"Файл", "Правка", "Параметры", "Помощь"}));
  // The port menu has no entries yet. It stays hidden until the end of this test, where adding
  // COM3 brings it up.
  EXPECT_FALSE(window->menu("itmCOMport")->menuAction()->isVisible());
  EXPECT_FALSE(window->action("AUpdateRead")->isVisible());

  // A command made visible by the window that carries it out brings its menu along.
  window->action("AUpdateRead")->setVisible(true);
  EXPECT_EQ(menuBarTitles(), QStringList({"Файл", "Правка", "Прибор", "Параметры", "Помощь"}));
  QSignalSpy reads(window.get(), &MainWindow::readNewDataRequested);
  window->show();
  // Window shortcuts fire only in the active window, so the key presses below would be lost
  // without this.
  QApplication::setActiveWindow(window.get());
  // The focus moves through the list, the table and the comment editor to show that both shortcuts
  // work wherever the user happens to be, even where keys normally go into text.
  for (QWidget* w : std::initializer_list<QWidget*>{window->processList(), window->grid(),
                                                    window->findChild<QPlainTextEdit*>("MemoComment")}) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
  }
  // Three widgets with two shortcuts each give 3 x 2 = 6 requests; a key swallowed by one of the
  // widgets would lower the count.
  EXPECT_EQ(reads.count(), 6);
  // The thermal calculator opens a new window each time.
  window->action("ALambda")->trigger();
  window->action("ALambda")->trigger();
  int calculators = 0;
  // The windows are found by class name among the top-level widgets. Each one counted is closed,
  // so that it does not stay open into a later test.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("dalvo::ThermalCalculator") && w->isVisible()) {
      ++calculators;
      w->close();
    }
  EXPECT_EQ(calculators, 2);
  window->menu("itmCOMport")->addAction("COM3");
  EXPECT_TRUE(window->menu("itmCOMport")->menuAction()->isVisible());
}

// Every menu of the menu bar and every pop-up menu, in both languages, with every command
// shown: each entry has a letter of its own in its menu, and its text is unchanged otherwise.
TEST_F(MainWindowTest, EveryMenuEntryHasItsOwnAcceleratorInBothLanguages) {
  // Commands hidden at the start can appear later and would then compete for the same letters, so
  // the check runs on the fullest form of the menus.
  for (QAction* a : window->findChildren<QAction*>()) a->setVisible(true);
  for (int lang : {LangRussian, LangEnglish}) {
    window->setLanguage(lang);
    // Collects the letters used so far in one menu. If two entries both had F, the second would
    // find F already in the set and fail. An entry without a letter fails on the null check.
    // Separators and hidden entries take no letter and are skipped. The set is local to the call,
    // so two different menus may share a letter.
    auto check = [&](const QString& where, const QList<QAction*>& entries) {
      QSet<QChar> letters;
      for (QAction* a : entries) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QChar letter = AcceleratorOf(a->text());
        EXPECT_FALSE(letter.isNull()) << where.toStdString() << ": " << a->text().toStdString();
        EXPECT_FALSE(letters.contains(letter)) << where.toStdString() << ": " << a->text().toStdString();
        letters.insert(letter);
      }
    };
    check(QStringLiteral("menu bar"), window->menuBar()->actions());
    const QList<QMenu*> menus = window->findChildren<QMenu*>();
    // Keeps the loop below from passing with nothing to check, should the menus no longer be found
    // as children of the window.
    ASSERT_GE(menus.size(), 10);
    for (QMenu* m : menus) {
      QStringList before;
      for (QAction* a : m->actions()) before << ShownMenuText(a->text());
      // Runs whatever is connected to the opening of the menu without putting a pop-up on the
      // screen. The letters are checked after this step, since it may change the entries, while
      // the texts as shown must be the same before and after.
      emit m->aboutToShow();
      QStringList after;
      for (QAction* a : m->actions()) after << ShownMenuText(a->text());
      EXPECT_EQ(after, before) << m->objectName().toStdString();
      check(m->objectName(), m->actions());
    }
  }
}

// Alt+F opens the File menu from the comment and types nothing into it.
TEST_F(MainWindowTest, AltAndAMenusLetterOpensItInsteadOfTypingIntoTheComment) {
  // The letter F belongs to the English title; the window starts in Russian.
  window->setLanguage(LangEnglish);
  window->show();
  QApplication::setActiveWindow(window.get());
  // Focus and key handling depend on the window being active, so the test stops here if it does
  // not become so.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* comment = window->findChild<QPlainTextEdit*>("MemoComment");
  comment->setFocus();
  const QString before = comment->toPlainText();
  QTest::keyClick(comment, Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(comment->toPlainText(), before);
  QMenu* file = window->menu("itmFile");
  // Waits with the event loop running, since the menu need not be on the screen at the moment the
  // key press returns.
  EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
  file->close();
}

// Checks the Russian texts of the fresh window first, then switches to English and back through
// the same menu actions a user would trigger, so both directions are covered.
TEST_F(MainWindowTest, LanguageSwitchSetsEveryCaptionAndQtsOwnTexts) {
  EXPECT_EQ(window->action("ACopySelectDateTime")->text(), "Копировать выделенное + дата/время в буфер обмена");
  EXPECT_EQ(ShownMenuText(window->menu("itmLanguage")->title()), "Язык (Language)");
  EXPECT_EQ(window->findChild<QGroupBox*>("GroupBoxComment")->title(), "Комментарий к процессу регистрации");
  EXPECT_EQ(window->statusHistory()->windowTitle(), "История сообщений в статус-строке");
  // This text comes from Qt's own translation context, not from the program's texts. In English no
  // translation applies and the source text comes back as it is, which is what the second check of
  // this kind expects.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
  EXPECT_TRUE(window->action("ARussian")->isChecked());

  QSignalSpy changed(window.get(), &MainWindow::languageChanged);
  window->action("AEnglish")->trigger();
  // One switch gives one signal, although many captions change with it.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(home.setting("Config", "LangId"), "Eng");
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "English language selected");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
  const std::pair<const char*, const char*> english[] = {
      {"itmFile", "File"},
      {"AOpen", "Open..."},
      {"ASave", "Save..."},
      {"ALambda", "Termal values calculate"},
      {"itmPrint", "Print reports"},
      {"AExit", "Exit"},
      {"itmEdit", "Edit"},
      {"ACopyTable", "Copy Table to Clipboard"},
      {"ACopySelect", "Copy Select to Clipboard"},
      {"ACopySelectDateTime", "Copy Select +date/time to Clipboard"},
      {"AGraph", "Build Graph by current Column"},
      {"AGraphUnivers", "Build Graph by several Columns"},
      {"itmDevice", "Instrument"},
      {"ARetryRd", "Retry Read"},
      {"AUpdateRead", "Data Read from Device"},
      {"AFlashRd", "Data Read from Flash"},
      {"AGetScreenshot", "Screenshot Read"},
      {"ACheckBoundsAlarm", "Checking boundary values"},
      {"itmParameters", "Parameters"},
      {"itmCOMport", "COM-port Number"},
      {"itmAliasEdit", "Gauge Names Edit"},
      {"itmDimensions", "Units of Measurement"},
      {"itmBoundAlarmTune", "Setting Boundaries and Alarm"},
      {"itmScaleTune", "Setting Graphs Scales"},
      {"itmReportTune", "Configuring Print Reports"},
      {"itmLanguage", "Language (Язык)"},
      {"itmHelp", "Help"},
      {"AHelp", "Help"},
      {"AAbout", "About..."},
      {"ADeleteProcess", "Delete Selected Process"},
  };
  // A name is looked up as a menu first and as an action after that. A name that is neither leaves
  // `shown` empty, which fails the comparison because no expected text is empty.
  for (const auto& [name, text] : english) {
    QString shown;
    if (QMenu* m = window->menu(name))
      shown = ShownMenuText(m->title());
    else if (QAction* a = window->action(name))
      shown = ShownMenuText(a->text());
    EXPECT_EQ(shown, QString::fromUtf8(text)) << name;
  }
  EXPECT_EQ(window->alarmEnableBox()->text(), "Warnings");
  EXPECT_EQ(window->errorEnableBox()->text(), "Sensors Errors");
  EXPECT_EQ(window->findChild<QGroupBox*>("GroupBoxComment")->title(), "Comment to the registration process");
  EXPECT_EQ(window->windowTitle(), "Dalvo-2.5");
  EXPECT_EQ(window->statusHistory()->windowTitle(), "History of posts in the status bar");

  // The windows it owns (graphs, alarms) hear of the switch.
  QWidget owned(window.get(), Qt::Window);
  // Watches the events sent to the owned window. The comparison adds 1 for a language change and 0
  // for anything else, and returning false lets the event go on to the window as usual.
  struct Counter : QObject {
    int changes = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      changes += e->type() == QEvent::LanguageChange;
      return false;
    }
  } counter;
  owned.installEventFilter(&counter);
  window->action("ARussian")->trigger();
  // At least one, not exactly one: the number of change events per switch is not part of what is
  // checked.
  EXPECT_GE(counter.changes, 1);
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "Выбран русский язык сообщений");
  EXPECT_EQ(window->windowTitle(), "Далво-2.5");
  // The platform appends an application display name, once set, to every window's title
  // ("Dalvo-2.5 — Далво-2.5" after a switch, "Scre… o-2.5" on a small window): none is set.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST_F(MainWindowTest, StatusBarProgressLinkIndicatorAndPortMenu) {
  window->resize(800, 500);
  // A child widget counts as visible only while its window is shown, so the visibility checks
  // below need this.
  window->show();
  StatusPanels* bar = window->statusPanels();
  QProgressBar* progress = bar->progressBar();
  EXPECT_FALSE(progress->isVisible());
  window->progressStart(10);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_TRUE(bar->cancelButton()->isVisible());
  // Three steps of 4 would make 12; the value is held at the maximum of 10 given to progressStart.
  // The lower end is held too, so setting -5 gives 0.
  window->progressAdvance(4);
  window->progressAdvance(4);
  window->progressAdvance(4);  // held at the maximum
  EXPECT_EQ(progress->value(), 10);
  window->progressSet(-5);
  EXPECT_EQ(progress->value(), 0);

  QSignalSpy cancels(window.get(), &MainWindow::cancelRequested);
  bar->cancelButton()->click();
  EXPECT_EQ(cancels.count(), 1);
  window->progressFinish();
  EXPECT_FALSE(progress->isVisible());
  EXPECT_FALSE(bar->cancelButton()->isVisible());

  // Panel widths: the link panel 35 %, the port panel between it and the indicator.
  EXPECT_EQ(bar->panelRect(StatusPanels::LinkPanel).width(), int(0.35 * bar->width()));
  const QRect port = bar->panelRect(StatusPanels::PortPanel);
  QSignalSpy portMenu(window.get(), &MainWindow::portMenuRequested);
  // A right click and a left double click on the port panel each ask for the menu. The third click
  // falls on the link panel and must not count, which leaves 2.
  QTest::mouseClick(bar, Qt::RightButton, {}, port.center());
  QTest::mouseDClick(bar, Qt::LeftButton, {}, port.center());
  QTest::mouseClick(bar, Qt::RightButton, {}, bar->panelRect(StatusPanels::LinkPanel).center());
  EXPECT_EQ(portMenu.count(), 2);

  LinkIndicator* link = bar->linkIndicator();
  EXPECT_EQ(link->objectName(), "ShapeLink");
  window->setLinkIndicator(Qt::green);
  EXPECT_EQ(link->color(), QColor(Qt::green));
  // The green that follows at once falls inside the holding time of the red. It is put off, not
  // dropped: the colour read straight away is still red, and it turns green once the event loop
  // has run long enough.
  window->setLinkIndicator(Qt::red);
  window->setLinkIndicator(Qt::green);  // red stays at least 20 ms
  EXPECT_EQ(link->color(), QColor(Qt::red));
  QTRY_COMPARE_WITH_TIMEOUT(link->color(), QColor(Qt::green), 1000);

  // The history button toggles the history window.
  bar->historyButton()->click();
  EXPECT_TRUE(window->statusHistory()->isVisible());
  bar->historyButton()->click();
  EXPECT_FALSE(window->statusHistory()->isVisible());
}

TEST(RefreshEvents, AutoResetFlagsSignalledFromAnyThread) {
  RefreshRegistry registry;
  RefreshEventPtr a = registry.registerEvent();
  RefreshEventPtr b = registry.registerEvent();
  EXPECT_NE(a->number(), b->number());
  EXPECT_FALSE(a->take());
  // The worker is joined before the flags are read, so the signal has surely been given by then.
  std::thread worker([&] { registry.signalAll(); });
  worker.join();
  EXPECT_TRUE(a->take());
  EXPECT_FALSE(a->take());  // reading reset it
  // isSet looks without resetting. Taking `a` left `b` set, so each event has a flag of its own
  // and one reader cannot use up another's signal.
  EXPECT_TRUE(b->isSet());
  // `a` was reset by take above, so it could be set now only if the registry still signalled it
  // after its removal.
  registry.unregisterEvent(a);
  registry.signalAll();
  EXPECT_FALSE(a->isSet());
  EXPECT_EQ(registry.size(), 1);
  // `b` already holds one place, so the loop starts at 1 and fills the remaining kMaxEvents - 1.
  // The pointers returned are dropped at once, yet the places stay taken. With the registry full,
  // a further request gets a null pointer, which callers have to expect.
  for (int i = 1; i < RefreshRegistry::kMaxEvents; ++i) ASSERT_TRUE(registry.registerEvent());
  EXPECT_EQ(registry.registerEvent(), nullptr);
}

TEST_F(MainWindowTest, TheWindowsOwnEventIsRegisteredAndSignalledAtStart) {
  EXPECT_EQ(window->refreshRegistry().size(), 1);
  auto graph = window->registerRefreshEvent();
  window->signalRefresh();
  EXPECT_TRUE(graph->take());
  // The test's own event is taken out before the window closes, so the size of 0 afterwards shows
  // that the window removed its own one on closing.
  window->unregisterRefreshEvent(graph);
  window->close();
  EXPECT_EQ(window->refreshRegistry().size(), 0);
}

TEST(GuiPrompterTest, AWorkerThreadWaitsForTheAnswer) {
  ensureApp();
  // The caption of the box follows the process-wide language. It is set to English for this test
  // and back to Russian at the end, because later tests run in the same process.
  setLangId(LangEnglish);
  GuiPrompter prompter;
  QString caption;
  QAbstractButton* defaultButton = nullptr;
  answerNextMessageBox([&](QMessageBox* box) {
    caption = box->windowTitle();
    defaultButton = box->defaultButton();
    box->button(QMessageBox::Retry)->click();
  });
  // Written by the worker and read here while it runs, hence atomic. None stands for no answer
  // yet.
  std::atomic<PromptButton> answer{PromptButton::None};
  std::thread worker([&] {
    answer = prompter.ask("Port vanished", PromptIcon::Warning, PromptButtons::AbortRetryIgnore, PromptButton::Retry);
  });
  // The wait keeps this thread's event loop running, and the box needs that loop to appear and be
  // answered. Joining the worker first would block both threads, each waiting for the other.
  QTRY_VERIFY_WITH_TIMEOUT(answer != PromptButton::None, 5000);
  worker.join();
  EXPECT_EQ(answer.load(), PromptButton::Retry);
  EXPECT_EQ(caption, "Dalvo-2.5");
  // The box may be gone by now, so the pointer is only compared with null and must not be
  // followed.
  ASSERT_NE(defaultButton, nullptr);

  // In the user-interface thread; Escape gives the stopping button.
  answerNextMessageBox([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(prompter.ask("Delete?", PromptIcon::Question, PromptButtons::YesNo, PromptButton::No), PromptButton::No);
  setLangId(LangRussian);
}

// Leaving the port question (Abort, Retry, Ignore) with Esc or its close box goes on without
// the instrument (Ignore); only the Abort button itself ends the program.
TEST(GuiPrompterTest, EscOrTheCloseBoxOnAbortRetryIgnoreMeansIgnore) {
  ensureApp();
  GuiPrompter prompter;
  // The default button of the questions below is Retry, so an answer of Ignore can come only from
  // the way the box was left and not from the default.
  const std::function<void(QMessageBox*)> leave[] = {
      [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
      [](QMessageBox* box) { box->close(); },
  };
  for (const auto& how : leave) {
    answerNextMessageBox(how);
    EXPECT_EQ(prompter.ask("Port COM1 is missing", PromptIcon::Question, PromptButtons::AbortRetryIgnore,
                           PromptButton::Retry),
              PromptButton::Ignore);
  }
  answerNextMessageBox([](QMessageBox* box) { box->button(QMessageBox::Abort)->click(); });
  EXPECT_EQ(prompter.ask("Port COM1 is missing", PromptIcon::Question, PromptButtons::AbortRetryIgnore,
                         PromptButton::Retry),
            PromptButton::Abort);
}

TEST_F(MainWindowTest, SettingsDialogsOpenOnceAndReportOnTheStatusBar) {
  int created = 0;
  // Counts how often a dialog is really built. The window is its parent, which is how findChild
  // gets hold of it further down.
  auto make = [&] {
    ++created;
    auto* d = new QDialog(window.get());
    d->setObjectName("frmDimensions");
    return d;
  };
  window->openSettingsDialog(SettingsDialog::Units, make);
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "Редактирование единиц измерений");
  // Replaces the message on purpose. If the second opening reported again, the units text would be
  // back on the panel; as it is, the dialog already open is used and nothing is written.
  window->showStatus("другое");
  window->openSettingsDialog(SettingsDialog::Units, make);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "другое");
  EXPECT_TRUE(window->isSettingsDialogOpen(SettingsDialog::Units));
  EXPECT_FALSE(window->isSettingsDialogOpen(SettingsDialog::Limits));

  window->findChild<QDialog*>("frmDimensions")->close();
  // A test body does not return to the event loop, so the deletion put off by closing the dialog
  // has to be carried out by hand. Only after it does the dialog count as closed, and the next
  // opening builds a second one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window->isSettingsDialogOpen(SettingsDialog::Units));
  window->openSettingsDialog(SettingsDialog::Units, make);
  EXPECT_EQ(created, 2);
}

TEST(AboutBox, VersionLineInBothLanguages) {
  // May shows the difference in form: Russian needs the genitive of the month after the day, and
  // joins number and date with a word where English has a comma.
  const QDate date(2020, 5, 14);
  EXPECT_EQ(AboutVersionLine("2.5.0", date, LangRussian), "Версия 2.5.0 от 14 мая 2020");
  EXPECT_EQ(AboutVersionLine("2.5.0", date, LangEnglish), "Version 2.5.0, 14 May 2020");
  EXPECT_EQ(AboutCaption(LangEnglish), "About Dalvo25");
  EXPECT_EQ(AboutCaption(LangRussian), "О программе Dalvo25");
  EXPECT_TRUE(BuildDate().isValid());
}

// Records the URLs the program asks the desktop to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  // QDesktopServices calls this by the name given to setUrlHandler, so it has to stay a slot
  // called `open`; the compiler would not notice a change.
  void open(const QUrl& url) { urls << url; }
};

TEST_F(MainWindowTest, HelpOpensTheManualOrTheCompiledHelpOfAnExistingInstallation) {
  UrlRecorder recorder;
  // From here on file URLs go to the recorder, so the test sees them and no outside viewer starts.
  QDesktopServices::setUrlHandler("file", &recorder, "open");
  // No compiled help lies in the folder yet, so the program shows its own help window and asks the
  // desktop for nothing. The page comes from the `ru` folder because the window runs in Russian.
  window->action("AHelp")->trigger();
  EXPECT_TRUE(recorder.urls.isEmpty());
  ASSERT_TRUE(OpenHelpWindow());
  EXPECT_EQ(OpenHelpWindow()->currentPage(), "index.html");
  EXPECT_TRUE(OpenHelpWindow()->browser()->source().path().endsWith("/ru/index.html"));
  OpenHelpWindow()->close();

  // With this file present the same command hands it to the desktop. Only its presence is tested;
  // the content is a dummy.
  writeBytes(home.root() + "/Help/Dalvo6help.chm", "help");
  window->action("AHelp")->trigger();
  ASSERT_EQ(recorder.urls.size(), 1);
  EXPECT_EQ(recorder.urls[0].toLocalFile(), home.root() + "/Help/Dalvo6help.chm");
  // Gives file URLs back to the normal handling before the recorder goes out of scope.
  QDesktopServices::unsetUrlHandler("file");
}

#include "MainWindowTest.moc"
