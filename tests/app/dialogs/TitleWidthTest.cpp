// Small fixed-size windows hold their whole title: "Selection of the points of the graph" was
// cut to "Sele... aph" on a 287 px point style chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <functional>

#include "app/AppTestSupport.h"
#include "app/dialogs/AboutDialog.h"
#include "app/dialogs/LanguageDialog.h"
#include "graphs/ui/PointStyleDialog.h"
#include "widgets/TitleWidth.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// The least room a title bar takes besides its text: an icon and a close button (46 px wide on
// current Windows at 96 dpi) with the gaps around them.
constexpr int kLeastRoomBesideTheTitle = 80;

int boldTitleWidth(const QString& title) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title);
}

struct TitleWidthTest : ::testing::TestWithParam<int> {
  ProgramFolder home;
  ScriptedPrompter prompter;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    home.writeSettings(GetParam() == LangEnglish ? "[Config]\nLangId=Eng\n" : "[Config]\nLangId=Rus\n");
    home.writeSmallStore();
    window = home.start(prompter);
    window->refreshTick();
    ASSERT_EQ(langId(), GetParam());
  }
  void TearDown() override {
    window.reset();
    resetProcessWideState();
  }

  void expectTitleHeld(QWidget& w) {
    SCOPED_TRACE(w.objectName().toStdString() + " \"" + w.windowTitle().toStdString() + "\"");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.windowTitle().isEmpty());
    EXPECT_GE(w.width(), boldTitleWidth(w.windowTitle()) + kLeastRoomBesideTheTitle);
    EXPECT_GE(w.width(), TitleBarWidth(w));
  }
};

}  // namespace

// Dialogs made on their own (the modal ones) and the ones the main window's commands open.
TEST_P(TitleWidthTest, EverySmallWindowIsWideEnoughForItsTitle) {
  PointStyleDialog chooser(GetParam());
  expectTitleHeld(chooser);
  LanguageDialog language;
  expectTitleHeld(language);
  AboutDialog about;
  expectTitleHeld(about);

  const std::pair<const char*, const char*> opened[] = {
      {"ALambda", "frmLambda"},         {"itmDimensions", "frmDimensions"}, {"itmBoundAlarmTune", "frmBoundAlarm"},
      {"itmScaleTune", "frmScaleTune"}, {"itmAliasEdit", "frmAliasEdit"},   {"itmReportTune", "frmReportsTune"}};
  for (const auto& [command, name] : opened) {
    SCOPED_TRACE(command);
    window->action(QString::fromLatin1(command))->trigger();
    QWidget* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String(name) && top->isVisible()) w = top;
    ASSERT_TRUE(w);
    expectTitleHeld(*w);
    w->close();
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TitleWidthTest, ::testing::Values(int(LangRussian), int(LangEnglish)),
                         [](const auto& info) { return info.param == LangEnglish ? "English" : "Russian"; });
