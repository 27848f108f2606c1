// The manual: a page for every window's help context in both languages, every link and picture
// in place, and F1 and the help window working on the pages.
#include <gtest/gtest.h>
#include <QTextImageFormat>
#include <QTextBlock>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include "app/AppTestSupport.h"
#include "app/help/HelpKey.h"
#include "app/help/HelpWindow.h"
#include "desktop/HelpPages.h"
#include "graphs/ui/ThermalCalculator.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

const QString kManual = QStringLiteral(DALVO_SOURCE_DIR "/help");

QString read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(Manual, EveryWindowsHelpContextHasItsPageInBothLanguages) {
  // Every help context the manual declares, and every window it knows by name, has its page.
  static const QRegularExpression constant(QStringLiteral("inline constexpr int k\\w+ = (\\d+);"));
  QList<int> declared;
  for (const QRegularExpressionMatch& m : constant.globalMatch(read(DALVO_SOURCE_DIR "/src/desktop/HelpPages.h")))
    declared << m.captured(1).toInt();
  ASSERT_FALSE(declared.isEmpty());
  QStringList pages;
  for (int context : declared) {
    EXPECT_TRUE(KnownHelpContexts().contains(context)) << "context " << context << " has no page";
    pages << HelpPageFor(context, {});
  }
  for (const QString& window : WindowsWithoutHelpContext()) pages << HelpPageFor(0, window);
  for (const char* lang : {"ru", "en"}) {
    for (const QString& page : pages) {
      const QString html = read(kManual + "/" + lang + "/" + page.section('#', 0, 0));
      ASSERT_FALSE(html.isEmpty()) << lang << "/" << page.toStdString();
      const QString anchor = page.section('#', 1);
      if (!anchor.isEmpty()) EXPECT_TRUE(html.contains("id=\"" + anchor + "\"")) << lang << "/" << page.toStdString();
    }
    for (const QString& page : HelpPageFiles())
      EXPECT_TRUE(QFile::exists(kManual + "/" + lang + "/" + page)) << lang << "/" << page.toStdString();
  }
}

// Every window of the sources either carries a help context or is known by its object name, so
// F1 never lands on a page that is not its own.
TEST(Manual, EveryWindowOfTheSourcesFindsItsPage) {
  static const QRegularExpression window(QStringLiteral("setObjectName\\(QStringLiteral\\(\"(frm\\w+)\"\\)\\)"));
  QDirIterator sources(QStringLiteral(DALVO_SOURCE_DIR "/src"), {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  int windows = 0;
  while (sources.hasNext()) {
    const QString path = sources.next();
    const QString source = read(path);
    for (const QRegularExpressionMatch& m : window.globalMatch(source)) {
      const QString name = m.captured(1);
      if (name == QLatin1String("frmHelp")) continue;
      ++windows;
      const bool hasContext = source.contains(QLatin1String("setProperty(\"helpContext\", help::k"));
      EXPECT_TRUE(hasContext || !HelpPageFor(0, name).isEmpty()) << path.toStdString() << ": " << name.toStdString();
    }
  }
  EXPECT_GE(windows, 10);
}

// Every link between pages (with its anchor) and every picture of every page resolves; the two
// languages have the same pages.
TEST(Manual, EveryLinkAndPictureResolves) {
  static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
  int checked = 0;
  for (const char* lang : {"ru", "en"}) {
    const QDir folder(kManual + "/" + lang);
    const QStringList pages = folder.entryList({"*.html"}, QDir::Files, QDir::Name);
    EXPECT_EQ(pages, QDir(kManual + "/" + (QString(lang) == "ru" ? "en" : "ru")).entryList({"*.html"}, QDir::Files, QDir::Name));
    for (const QString& page : pages) {
      const QString html = read(folder.filePath(page));
      EXPECT_TRUE(html.contains("<title>")) << lang << "/" << page.toStdString();
      for (const QRegularExpressionMatch& m : reference.globalMatch(html)) {
        const QString target = m.captured(1);
        if (target.startsWith("http:") || target.startsWith("https:") || target.startsWith("mailto:")) continue;
        const QString file = target.section('#', 0, 0);
        const QString anchor = target.section('#', 1);
        const QString path = file.isEmpty() ? folder.filePath(page) : QDir::cleanPath(folder.filePath(file));
        EXPECT_TRUE(QFile::exists(path)) << lang << "/" << page.toStdString() << " -> " << target.toStdString();
        if (!anchor.isEmpty())
          EXPECT_TRUE(read(path).contains("id=\"" + anchor + "\""))
              << lang << "/" << page.toStdString() << " -> " << target.toStdString();
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

struct HelpWindowTest : ::testing::Test {
  QPointer<QWidget> calculator;
  void SetUp() override { ensureApp(); }
  void TearDown() override {
    delete calculator.data();
    if (HelpWindow* w = OpenHelpWindow()) delete w;
    resetProcessWideState();
  }
};

// F1 in the calculator opens its page; in English the English manual.
TEST_F(HelpWindowTest, F1OpensThePageOfTheWindowWithTheKeyboard) {
  TempDir dir;
  HelpKey key;
  setLangId(LangEnglish);
  calculator = new ThermalCalculator(dir.file("Dalvo25.ini"));
  calculator->show();
  QApplication::setActiveWindow(calculator.data());
  ASSERT_TRUE(QTest::qWaitForWindowActive(calculator.data()));
  QWidget* input = calculator->findChild<QLineEdit*>("EditQ");
  ASSERT_TRUE(input);
  input->setFocus();
  QTest::keyClick(input, Qt::Key_F1);
  ASSERT_TRUE(OpenHelpWindow());
  EXPECT_EQ(OpenHelpWindow()->currentPage(), "calculator.html");
  EXPECT_TRUE(OpenHelpWindow()->browser()->source().path().endsWith("/en/calculator.html"));
}

// A standard dialog opens the page of the window it belongs to; a window the manual does not
// know, the main window's page; a window without a context, the page of its name.
TEST_F(HelpWindowTest, PageOfAWindowWithoutItsOwnPage) {
  TempDir dir;
  calculator = new ThermalCalculator(dir.file("Dalvo25.ini"));
  auto* box = new QMessageBox(calculator.data());
  EXPECT_EQ(HelpKey::pageFor(box), "calculator.html");
  QWidget stranger;
  EXPECT_EQ(HelpKey::pageFor(&stranger), "main-window.html");
  stranger.setObjectName("frmScaleTune");
  EXPECT_EQ(HelpKey::pageFor(&stranger), "graphs.html#scales");
}

// A language switch with the manual open shows the same page, the contents and the captions in
// the new language at once.
TEST_F(HelpWindowTest, ALanguageSwitchShowsTheOpenPageInTheNewLanguage) {
  ProgramFolder home;
  ScriptedPrompter prompter;
  auto window = home.start(prompter);
  ASSERT_TRUE(ShowHelpPage("main-window.html#status"));
  HelpWindow* help = OpenHelpWindow();
  EXPECT_EQ(help->windowTitle(), "Помощь - Далво-2.5");
  window->setLanguage(LangEnglish);
  EXPECT_TRUE(help->browser()->source().path().endsWith("/en/main-window.html"));
  EXPECT_EQ(help->browser()->source().fragment(), "status");
  EXPECT_EQ(help->contents()->item(0)->text(), "Dalvo-2.5: user manual");
  EXPECT_EQ(help->windowTitle(), "Help - Dalvo-2.5");
}

// Contents, links, back and forward, and a search that narrows the contents to matching pages.
TEST_F(HelpWindowTest, ContentsBackForwardAndSearch) {
  ASSERT_TRUE(ShowHelpPage("index.html"));
  HelpWindow* help = OpenHelpWindow();
  EXPECT_EQ(help->contents()->count(), HelpPageFiles().size());
  EXPECT_EQ(help->contents()->item(0)->text(), "Далво-2.5: руководство пользователя");
  help->show();
  EXPECT_GE(help->contents()->viewport()->width(), help->contents()->sizeHintForColumn(0)) << "a title is cut";
  help->showPage("calculator.html");
  help->showPage("table.html");
  help->browser()->backward();
  EXPECT_EQ(help->currentPage(), "calculator.html");
  help->browser()->forward();
  EXPECT_EQ(help->currentPage(), "table.html");

  help->findChild<QLineEdit*>("EditSearch")->setText("теплопроводность");
  ASSERT_GE(help->contents()->count(), 1);
  QStringList found;
  for (int i = 0; i < help->contents()->count(); ++i) found << help->contents()->item(i)->data(Qt::UserRole).toString();
  EXPECT_TRUE(found.contains("calculator.html"));
  EXPECT_FALSE(found.contains("screen-window.html"));
  help->findChild<QLineEdit*>("EditSearch")->clear();
  EXPECT_EQ(help->contents()->count(), HelpPageFiles().size());
}

// Pictures are scaled down to a narrow pane, proportions kept, and grow back to their own width
// (never beyond it) when the pane widens.
TEST_F(HelpWindowTest, PicturesFitTheWidthOfThePane) {
  setLangId(LangEnglish);
  ASSERT_TRUE(ShowHelpPage("calculator.html"));  // its picture: 545 x 283, no width given
  HelpWindow* help = OpenHelpWindow();
  help->show();
  QTextBrowser* browser = help->browser();
  auto images = [&] {
    std::vector<QTextImageFormat> out;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) out.push_back(it.fragment().charFormat().toImageFormat());
    return out;
  };
  help->resize(500, 600);
  QApplication::processEvents();
  ASSERT_FALSE(images().empty());
  for (const QTextImageFormat& f : images()) {
    EXPECT_GT(f.width(), 50);
    EXPECT_LE(f.width(), browser->viewport()->width());
    EXPECT_NEAR(f.height() / f.width(), 283.0 / 545.0, 0.01);
  }
  help->resize(1400, 700);
  QApplication::processEvents();
  for (const QTextImageFormat& f : images()) EXPECT_DOUBLE_EQ(f.width(), 545);

  help->showPage("graphs.html");  // pictures of width="480"
  help->resize(1400, 700);
  QApplication::processEvents();
  ASSERT_FALSE(images().empty());
  for (const QTextImageFormat& f : images()) EXPECT_DOUBLE_EQ(f.width(), 480);
}
