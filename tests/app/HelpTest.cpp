// The manual: a page for every window's help context in both languages, every link and picture
// in place, and F1 and the help window working on the pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include "app/AppTestSupport.h"
#include "app/HelpKey.h"
#include "app/TfrmHelp.h"
#include "desktop/HelpPages.h"
#include "graphs/ui/TfrmLambda.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// The pages are read from the source tree, so the tests see an edited page without an installation
// step.
const QString kManual = QStringLiteral(DALVO_SOURCE_DIR "/help");

// A file that cannot be opened gives an empty string, which the callers notice because a page must
// not be empty or must contain a given text.
QString read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(Manual, EveryWindowsHelpContextHasItsPageInBothLanguages) {
  for (const char* lang : {"ru", "en"}) {
    for (int context : KnownHelpContexts()) {
      // The page may carry an anchor: "table.html#rows" splits into the file "table.html" and the
      // anchor "rows", and without a "#" the anchor is empty.
      const QString page = HelpPageFor(context, {});
      const QString file = page.section('#', 0, 0);
      const QString anchor = page.section('#', 1);
      const QString html = read(kManual + "/" + lang + "/" + file);
      ASSERT_FALSE(html.isEmpty()) << lang << "/" << file.toStdString() << " for context " << context;
      // The search is for the literal attribute, so an id in single quotes or with spaces around
      // the equals sign would not be found.
      if (!anchor.isEmpty()) EXPECT_TRUE(html.contains("id=\"" + anchor + "\"")) << lang << "/" << page.toStdString();
    }
    // Covers the pages of the contents list too, including those that no window context leads to.
    for (const QString& page : HelpPageFiles())
      EXPECT_TRUE(QFile::exists(kManual + "/" + lang + "/" + page)) << lang << "/" << page.toStdString();
  }
  // Every context a window of the sources declares is one the manual maps.
  static const QRegularExpression declared(QStringLiteral("kHelpContext\\s*=\\s*(\\d+)"));
  // The sources are searched as text, so a declaration is found only when its value is written in
  // digits.
  QDirIterator sources(QStringLiteral(DALVO_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
  int found = 0;
  while (sources.hasNext()) {
    const QString path = sources.next();
    for (const QRegularExpressionMatch& m : declared.globalMatch(read(path))) {
      EXPECT_TRUE(KnownHelpContexts().contains(m.captured(1).toInt())) << path.toStdString() << ": " << m.captured(1).toStdString();
      ++found;
    }
  }
  // Without this count the loop would pass silently if the folder were empty or the pattern no
  // longer matched the declarations.
  EXPECT_GT(found, 0);
}

// Every link between pages (with its anchor) and every picture of every page resolves; the two
// languages have the same pages.
TEST(Manual, EveryLinkAndPictureResolves) {
  // Captures the value of href or src when it is in double quotes and not empty.
  static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
  int checked = 0;
  for (const char* lang : {"ru", "en"}) {
    const QDir folder(kManual + "/" + lang);
    const QStringList pages = folder.entryList({"*.html"}, QDir::Files, QDir::Name);
    // Both lists are sorted by name, so they are equal exactly when the two folders hold the same
    // file names.
    EXPECT_EQ(pages, QDir(kManual + "/" + (QString(lang) == "ru" ? "en" : "ru")).entryList({"*.html"}, QDir::Files, QDir::Name));
    for (const QString& page : pages) {
      const QString html = read(folder.filePath(page));
      EXPECT_TRUE(html.contains("<title>")) << lang << "/" << page.toStdString();
      for (const QRegularExpressionMatch& m : reference.globalMatch(html)) {
        const QString target = m.captured(1);
        // Addresses outside the manual are skipped, so the test needs no network.
        if (target.startsWith("http:") || target.startsWith("https:") || target.startsWith("mailto:")) continue;
        const QString file = target.section('#', 0, 0);
        const QString anchor = target.section('#', 1);
        // A target such as "#top" has no file part and means the page itself. Other targets are
        // relative to the language folder, and cleanPath folds any "..", so "../a.png" seen from
        // help/en becomes help/a.png.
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

// Both tests leave top-level windows behind, which TearDown removes before the language is put
// back. The QPointer becomes null if the calculator is deleted elsewhere, which keeps the delete
// harmless. The help window is reached through a process-wide function, so one left open would be
// found by the next test.
struct HelpWindow : ::testing::Test {
  QPointer<QWidget> calculator;
  void SetUp() override { ensureApp(); }
  void TearDown() override {
    delete calculator.data();
    if (TfrmHelp* w = OpenHelpWindow()) delete w;
    resetProcessWideState();
  }
};

// F1 in the calculator opens its page; in English the English manual.
TEST_F(HelpWindow, F1OpensThePageOfTheWindowWithTheKeyboard) {
  TempDir dir;
  HelpKey key;
  // Set before any window is made, so that the help opens from the English folder.
  setLangId(LangEnglish);
  calculator = new TfrmLambda(dir.file("Dalvo25.ini"));
  calculator->show();
  QApplication::setActiveWindow(calculator.data());
  // A field receives the keyboard focus only in an active window, so the test waits for activation
  // before it sets the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(calculator.data()));
  QWidget* input = calculator->findChild<QLineEdit*>("EditQ");
  ASSERT_TRUE(input);
  input->setFocus();
  // The key goes to the input field, not to the window, so the help page has to be found from a
  // control inside it.
  QTest::keyClick(input, Qt::Key_F1);
  ASSERT_TRUE(OpenHelpWindow());
  EXPECT_EQ(OpenHelpWindow()->currentPage(), "calculator.html");
  // currentPage() gives the file name alone; the language shows only in the path the browser has
  // loaded.
  EXPECT_TRUE(OpenHelpWindow()->browser()->source().path().endsWith("/en/calculator.html"));
}

// Contents, links, back and forward, and a search that narrows the contents to matching pages.
TEST_F(HelpWindow, ContentsBackForwardAndSearch) {
  ASSERT_TRUE(ShowHelpPage("index.html"));
  TfrmHelp* help = OpenHelpWindow();
  EXPECT_EQ(help->contents()->count(), HelpPageFiles().size());
  EXPECT_EQ(help->contents()->item(0)->text(), "Далво-2.5: руководство пользователя");
  // The history is now index, calculator, table. One step back gives the calculator, and one
  // forward returns to the table.
  help->showPage("calculator.html");
  help->showPage("table.html");
  help->browser()->backward();
  EXPECT_EQ(help->currentPage(), "calculator.html");
  help->browser()->forward();
  EXPECT_EQ(help->currentPage(), "table.html");

  help->findChild<QLineEdit*>("EditSearch")->setText("теплопроводность");
  ASSERT_GE(help->contents()->count(), 1);
  QStringList found;
  // The item text is the page's title; its file name is kept under Qt::UserRole.
  for (int i = 0; i < help->contents()->count(); ++i) found << help->contents()->item(i)->data(Qt::UserRole).toString();
  EXPECT_TRUE(found.contains("calculator.html"));
  // A page that must be missing proves that the search narrows the list and does not merely keep
  // the match.
  EXPECT_FALSE(found.contains("screen-window.html"));
  help->findChild<QLineEdit*>("EditSearch")->clear();
  EXPECT_EQ(help->contents()->count(), HelpPageFiles().size());
}
