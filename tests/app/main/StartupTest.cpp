// Start-up of the main window: folders, settings read and corrected, language, geometry, units,
// switches and the start counter; the exit sequence.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QScreen>

#include "app/AppTestSupport.h"
#include "desktop/StartupRules.h"
#include "desktop/AppTitle.h"
#include "app/main/StatusHistory.h"
#include "app/main/StatusPanels.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Leaves starting the window to the test, since most tests here have to write settings or files
// into the folder first. State that belongs to the process and not to the window, such as the
// language, outlives a window, so it is reset after each test.
struct Startup : ::testing::Test {
  ProgramFolder home;
  ScriptedPrompter prompter;
  void TearDown() override { resetProcessWideState(); }
  // The full size of the screen, not the area left free by panels; the expected positions are
  // worked out from it.
  QSize screen() const { return QGuiApplication::primaryScreen()->geometry().size(); }
};

}  // namespace

TEST_F(Startup, EmptyFolderAsksTheLanguageOnceCreatesFoldersAndCountsStarts) {
  {
    // Has to exist before the start, because start does not return until the language question has
    // been answered.
    LanguageDialogAnswerer answerer("btnEnglish");
    auto window = home.start(prompter, false);
    EXPECT_EQ(answerer.shown(), 1);
    EXPECT_EQ(langId(), LangEnglish);
    EXPECT_EQ(window->windowTitle(), "Dalvo-2.5");
    EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "English language selected");
    EXPECT_EQ(window->panelText(StatusPanels::PortPanel), "COM1");
    // Closing is what writes the geometry checked below. The end of the block then removes the
    // first window and its answerer before the second start.
    window->close();
  }
  EXPECT_TRUE(QDir(home.root() + "/Data").exists());
  EXPECT_TRUE(QDir(home.root() + "/Config").exists());
  EXPECT_EQ(home.setting("Config", "LangId"), "Eng");
  EXPECT_EQ(home.setting("Config", "Uses"), "1");
  EXPECT_FALSE(home.setting("FormMain", "Width").isEmpty());
  EXPECT_EQ(home.setting("FormMain", "Maximized"), "No");
  EXPECT_FALSE(home.setting("frmStatus", "Height").isEmpty());
  // The missing folders were created without a question.
  EXPECT_TRUE(prompter.texts().isEmpty());

  // Would choose Russian if the question came up again. A count of 0 and a language that is still
  // English show together that the stored choice was used.
  LanguageDialogAnswerer again("btnRussian");
  auto window = home.start(prompter, false);
  EXPECT_EQ(again.shown(), 0);
  EXPECT_EQ(langId(), LangEnglish);
  // Read while the second window is still open, so the counter is written at the start and does
  // not wait for the exit.
  EXPECT_EQ(home.setting("Config", "Uses"), "2");
}

// The keyboard alone answers the language question: Enter chooses the button with the focus
// (the first one at the start), Escape does not close it.
TEST(LanguageQuestion, EnterChoosesTheFocusedLanguageAndEscapeDoesNotClose) {
  ensureApp();
  const struct {
    const char* focused;
    int language;
  } cases[] = {{nullptr, LangRussian}, {"btnEnglish", LangEnglish}, {"btnRussian", LangRussian}};
  // The first case sets no focus and so tests where the dialog puts it by itself, which is the
  // Russian button. The two others move the focus and expect Enter to follow it.
  for (const auto& c : cases) {
    LanguageDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    if (c.focused) dialog.findChild<QPushButton*>(c.focused)->setFocus();
    // Keys go to the widget with the focus, as real typing does. Sent to the dialog itself they
    // would pass by the button's own key handling.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << (c.focused ? c.focused : "first");
    EXPECT_EQ(dialog.chosen(), c.language) << (c.focused ? c.focused : "first");
  }
}

TEST_F(Startup, PortNumberOutsideOneToNinetyNineBecomesOneAndIsWrittenBack) {
  // One value below the range, one above, a negative one and one that is no number at all. They
  // end alike, in the window, on the panel and in the file.
  for (const char* stored : {"0", "100", "-3", "abc"}) {
    home.writeSettings(QStringLiteral("[Config]\nLangId=Rus\nCOMPortNumber=%1\n").arg(QLatin1String(stored)));
    auto window = home.start(prompter);
    EXPECT_EQ(window->comPortNumber(), 1) << stored;
    EXPECT_EQ(window->panelText(StatusPanels::PortPanel), "COM1") << stored;
    EXPECT_EQ(home.setting("Config", "COMPortNumber"), "1") << stored;
  }
  // The upper limit itself belongs to the range and stays as it is.
  home.writeSettings("[Config]\nLangId=Rus\nCOMPortNumber=99\n");
  auto window = home.start(prompter);
  EXPECT_EQ(window->panelText(StatusPanels::PortPanel), "COM99");
}

TEST_F(Startup, MinimumColumnWidthIsClampedToThirtyToOneHundredFifty) {
  // Numbers outside the range go to the nearer limit: 10 becomes 30 and 500 becomes 150, while 80
  // is kept. An empty or unreadable value is not treated as 0 and raised to 30 but gives the
  // default of 65.
  const std::pair<const char*, int> cases[] = {{"10", 30}, {"500", 150}, {"80", 80}, {"", 65}, {"x", 65}};
  for (const auto& [stored, expected] : cases) {
    home.writeSettings(QStringLiteral("[Config]\nLangId=Rus\nColWidth=%1\n").arg(QLatin1String(stored)));
    EXPECT_EQ(home.start(prompter)->minColumnWidth(), expected) << stored;
  }
}

TEST_F(Startup, StoredGeometryIsPulledBackOntoTheScreen) {
  const QSize s = screen();
  // Size and place are handled separately: the size fits and is kept, only the position moves. On
  // a screen of 1920 x 1080 the corner would go from (5000, 5000) to (1420, 680), so that the
  // window just touches the right and bottom edges.
  home.writeSettings("[Config]\nLangId=Rus\n[FormMain]\nLeft=5000\nTop=5000\nWidth=500\nHeight=400\n");
  auto window = home.start(prompter);
  EXPECT_EQ(window->size(), QSize(500, 400));
  EXPECT_EQ(window->pos(), QPoint(s.width() - 500, s.height() - 400));

  // The size is cut to that of the screen, which leaves (0, 0) as the only position that fits. The
  // 1 in Maximized is understood as yes, although the program itself writes words such as No
  // there.
  home.writeSettings("[Config]\nLangId=Rus\n[FormMain]\nLeft=-40\nTop=-7\nWidth=9000\nHeight=9000\nMaximized=1\n");
  window = home.start(prompter);
  EXPECT_EQ(window->size(), s);
  EXPECT_EQ(window->pos(), QPoint(0, 0));
  EXPECT_TRUE(window->startMaximized());

  // Nothing stored: half the screen, in the bottom right corner; never below the minimum size.
  home.writeSettings("[Config]\nLangId=Rus\n[FormMain]\nWidth=100\n");
  window = home.start(prompter);
  EXPECT_EQ(window->size(), QSize(MainWindow::kMinimumSize.width(), s.height() / 2));
  // Worked out from the size after it was raised to the minimum. Using the stored width of 100
  // would push the right side off the screen.
  EXPECT_EQ(window->pos(), QPoint(s.width() - window->width(), s.height() - window->height()));
}

// The place with a window manager's frame: the whole framed window (title bar above, status bar
// at the bottom) stays inside the screen's free area, whatever was stored on another screen.
TEST(MainWindowPlacement, TheFramedWindowLiesInsideTheFreeArea) {
  // Calls the placement rules directly with a made-up area and frame, so the result does not
  // depend on the screen or window manager the test runs under.
  ProgramFolder home;
  const QRect free(0, 0, 1280, 1000);  // 1280 x 1024 less a 24-pixel panel at the bottom
  // Left 4, top 28, right 4, bottom 4: the frame adds 8 to the width and 32 to the height.
  const QMargins frame(4, 28, 4, 4);
  const QSize minimum = MainWindow::kMinimumSize;
  // `outer` is the window with its frame. In the third case 500 x 400 becomes 508 x 432; a top of
  // 900 would end at 1332, so it moves up to 1000 - 432 = 568, while 700 + 508 = 1208 still fits
  // and the left side stays. In the fourth the negative corner moves to (0, 0).
  const struct { const char* stored; QRect outer; } cases[] = {
      {"", QRect(640, 500, 640, 500)},  // first start: half the area, bottom right
      {"Left=1900\nTop=1100\nWidth=1600\nHeight=1100\n", QRect(0, 0, 1280, 1000)},  // from a larger screen
      {"Left=700\nTop=900\nWidth=500\nHeight=400\n", QRect(700, 568, 508, 432)},
      {"Left=-30\nTop=-20\nWidth=500\nHeight=400\n", QRect(0, 0, 508, 432)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    home.writeSettings(QStringLiteral("[FormMain]\n") + QString::fromLatin1(c.stored));
    const WindowPlacement placed = PlaceMainWindow(IniFile(home.settingsFile()), free, minimum, frame);
    // The placement gives the corner of the frame but the size without it, so only the size has to
    // grow to get the outer rectangle.
    const QRect outer(placed.rect.topLeft(), placed.rect.size().grownBy(frame));
    EXPECT_EQ(outer, c.outer);
    EXPECT_TRUE(free.contains(outer));
  }
  // A window already shown and framed is pulled back inside as a whole.
  EXPECT_EQ(KeepFrameInside(QRect(640, 512, 640, 512), free, minimum, frame), QRect(640, 488, 640, 512));
  // The rectangle passed in includes the frame, but the minimum applies to the window inside it.
  // The result is therefore the minimum plus 8 and 32, and the corner stays because the larger
  // window still fits.
  EXPECT_EQ(KeepFrameInside(QRect(10, 10, 300, 200), free, minimum, frame),
            QRect(10, 10, minimum.width() + 8, minimum.height() + 32));
}

TEST_F(Startup, UnitsAlarmSwitchesAndFlashAreRead) {
  // The folder has to be there before the two files can be written into it.
  QDir().mkpath(home.root() + "/Config");
  home.writeText(home.root() + "/Config/Dimensions.ini", "[Dimensions]\nAirPressure=HPA\nTemperature=F\n");
  home.writeText(home.root() + "/Config/Alarm.ini", "[Global]\nEnable=Yes\nErrorEnable=yes\n");
  home.writeSettings("[Config]\nLangId=Rus\nFlash=Yes\nComPortLog=Yes\n");
  auto window = home.start(prompter);
  EXPECT_EQ(window->textContext().units.pressure, 1);  // "HPA" is not "hPa": the comparison is exact
  EXPECT_EQ(window->textContext().units.temperature, 2);
  EXPECT_TRUE(window->alarmEnableBox()->isChecked());
  // The file says `yes` in small letters and only `Yes` switches the box on, so this comparison is
  // exact as well.
  EXPECT_FALSE(window->errorEnableBox()->isChecked());
  EXPECT_TRUE(window->flashReadEnabled());
  EXPECT_TRUE(window->comPortLogEnabled());

  // The click is stored at once, without closing the window or any other step to save it.
  window->errorEnableBox()->click();
  EXPECT_EQ(IniFile(home.root() + "/Config/Alarm.ini").readString("Global", "ErrorEnable"), "Yes");
  window->alarmEnableBox()->click();
  EXPECT_EQ(IniFile(home.root() + "/Config/Alarm.ini").readString("Global", "Enable"), "No");

  home.writeText(home.root() + "/Config/Dimensions.ini", "[Dimensions]\nAirPressure=hPa\n");
  // The Flash key is left out this time, and a missing key means off, just like the No of the log.
  home.writeSettings("[Config]\nLangId=Rus\nComPortLog=No\n");
  window = home.start(prompter);
  EXPECT_EQ(window->textContext().units.pressure, 2);
  EXPECT_FALSE(window->flashReadEnabled());
  EXPECT_FALSE(window->comPortLogEnabled());
}

TEST_F(Startup, AFolderThatCannotBeCreatedIsAskedAboutAndCancelGoesOn) {
  // A plain file with the name of the folder makes creating the folder fail on each try.
  writeBytes(home.root() + "/Data", "a file where the folder should be");
  // The answers are queued before the start, which asks while it runs. Retry leads to a second
  // attempt that fails in the same way, hence the same text twice; Cancel ends the asking and lets
  // the start go on.
  prompter.queue(PromptButton::Retry);
  prompter.queue(PromptButton::Cancel);
  auto window = home.start(prompter);
  const QString expected = "Не могу создать папку " + QDir::toNativeSeparators(home.root() + "/Data/");
  ASSERT_EQ(prompter.texts(), QStringList({expected, expected}));
  const Prompt p = prompter.prompts().front();
  EXPECT_EQ(p.icon, PromptIcon::Question);
  EXPECT_EQ(p.buttons, PromptButtons::RetryCancel);
  EXPECT_EQ(p.defaultButton, PromptButton::Cancel);
  // The start did not stop at the failure: the next folder was still made, and the window came up
  // with an empty process list.
  EXPECT_TRUE(QDir(home.root() + "/Config").exists());
  EXPECT_EQ(window->processList()->count(), 0);
}

TEST_F(Startup, GraphSetsMoveOutOfTheSettingsFileWhenConfigIsCreated) {
  // Three sets for three outcomes. The first has a title and curves and is moved. The second has
  // an empty title and only G2, and stays where it is. The last has no title but G1 switched on,
  // and that is enough to move it.
  home.writeSettings(
      "[Config]\nLangId=Rus\n"
      "[GrSet3]\nTitle=Стена\nG1=Yes\nG1Name=Наружная\nG1Axis=\nG1Color=255\nG7=Yes\n"
      "[GrSet4]\nTitle=\nG2=Yes\n"
      "[GrSet40]\nG1=Yes\n");
  auto window = home.start(prompter);
  const IniFile set3(home.root() + "/Config/GrSet3");
  EXPECT_EQ(set3.readString("GrSet3", "Title"), "Стена");
  EXPECT_EQ(set3.readString("GrSet3", "G1Name"), "Наружная");
  EXPECT_EQ(set3.readString("GrSet3", "G1Color"), "255");
  EXPECT_EQ(set3.readString("GrSet3", "G7"), "Yes");
  // Keys with an empty value are not carried over, so G1Axis is missing from the new file and not
  // merely empty.
  EXPECT_FALSE(set3.hasKey("GrSet3", "G1Axis"));
  EXPECT_TRUE(QFile::exists(home.root() + "/Config/GrSet40"));
  EXPECT_FALSE(QFile::exists(home.root() + "/Config/GrSet4"));
  const IniFile settings(home.settingsFile());
  EXPECT_FALSE(settings.hasSection("GrSet3"));
  EXPECT_FALSE(settings.hasSection("GrSet40"));
  // A set that was not moved is not deleted either; only those with a file of their own leave the
  // settings.
  EXPECT_TRUE(settings.hasSection("GrSet4"));

  // Once Config exists, the settings file is left alone.
  IniFile(home.settingsFile()).writeString("GrSet5", "Title", "Later");
  // The first start created Config, so this one finds it in place and must not move the set just
  // added.
  window = home.start(prompter);
  EXPECT_FALSE(QFile::exists(home.root() + "/Config/GrSet5"));
}

// A prompter that notes, when the comment write fails, whether the geometry was stored yet.
class GeometryWitness final : public Prompter {
 public:
  explicit GeometryWitness(QString settings) : settings_(std::move(settings)) {}
  PromptButton ask(const Prompt& prompt) override {
    texts << prompt.text;
    // Looks into the file on disk at the very moment of the question, which is what makes the
    // order of the two writes visible.
    geometryStoredWhenAsked = IniFile(settings_).hasKey("FormMain", "Width");
    return PromptButton::Ok;
  }
  using Prompter::ask;
  QStringList texts;
  // Starts as true so that the test fails if the question is never asked.
  bool geometryStoredWhenAsked = true;

 private:
  QString settings_;
};

TEST_F(Startup, ClosingWritesAPendingCommentBeforeTheGeometry) {
  home.writeSmallStore();
  home.writeSettings("[Config]\nLangId=Rus\n");
  auto window = home.start(prompter);
  window->refreshTick();
  auto* memo = window->findChild<QPlainTextEdit*>("MemoComment");
  // Nothing saves the text between here and the closing, so finding it in the file later shows
  // that closing wrote it.
  memo->setPlainText("первая строка\nвторая");
  window->close();
  // The line break is stored as the character 1, which keeps a comment of several lines on one
  // line of the ini file.
  EXPECT_EQ(IniFile(home.processIni("200516_0930")).readString("Note", "Comment"), "первая строка\x01вторая");
  EXPECT_EQ(home.setting("FormMain", "Width"), QString::number(window->width()));

  // The order shows when the comment cannot be written: the warning comes before the geometry.
  ProgramFolder other;
  other.writeSmallStore();
  // No settings were written for this folder, so a width found there can only come from the
  // closing window.
  GeometryWitness witness(other.settingsFile());
  window = other.start(witness);
  window->refreshTick();
  window->findChild<QPlainTextEdit*>("MemoComment")->setPlainText("lost?");
  QFile::remove(other.processIni("200516_0930"));
  QDir().mkpath(other.processIni("200516_0930"));  // a folder in its place: the write fails
  window->close();
  ASSERT_EQ(witness.texts.size(), 1);
  EXPECT_TRUE(witness.texts[0].startsWith("Не удается записать комментарий в файл "));
  EXPECT_FALSE(witness.geometryStoredWhenAsked);
  // The failed comment did not stop the exit: the geometry was stored after the question had been
  // answered.
  EXPECT_EQ(other.setting("FormMain", "Maximized"), "No");
}

TEST_F(Startup, ExitStoresTheHistoryWindowSize) {
  home.writeSettings("[Config]\nLangId=Rus\n[frmStatus]\nWidth=333\nHeight=222\n");
  auto window = home.start(prompter);
  EXPECT_EQ(window->statusHistory()->size(), QSize(333, 222));
  // A size different from the stored one, so the check cannot pass on values left over from the
  // start. The history window need not be shown for its size to be kept.
  window->statusHistory()->resize(410, 260);
  window->close();
  EXPECT_EQ(home.setting("frmStatus", "Width"), "410");
  EXPECT_EQ(home.setting("frmStatus", "Height"), "260");
}

// The program itself on a fresh folder, told to end (SIGTERM, as a desktop session does) while
// its first-start language question is open: it closes as Exit does, with code 0, and stores no
// language, so the next start asks again.
TEST(DalvoProgramFirstStart, TerminatedWhileTheLanguageQuestionIsOpenEndsWithCodeZero) {
  ProgramFolder home;
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Lets the program run without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  // Runs the built program as a process of its own, because the exit code and the reaction to a
  // signal cannot be seen from inside the test. `--home` keeps its files in the test's folder.
  program.start(QStringLiteral(DALVO_BINARY_DIR "/src/dalvo"), {"--home", home.root(), "--port", "sim:empty"});
  ASSERT_TRUE(program.waitForStarted(10000));
  // The folders are made just before the question is asked.
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo(home.root() + "/Config").isDir() && waited.elapsed() < 30000) QThread::msleep(50);
  ASSERT_TRUE(QFileInfo(home.root() + "/Config").isDir()) << program.readAllStandardError().toStdString();
  // The folder only shows that the question is about to come, so the dialog gets some more time to
  // open before the signal is sent.
  QThread::msleep(700);
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  // A process killed by the signal itself would be reported as crashed. A normal exit means that
  // the program caught it and ended by its own path.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_TRUE(home.setting("Config", "LangId").isEmpty());
}
