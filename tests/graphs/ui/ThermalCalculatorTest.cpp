/*
 * Types into the calculator window's three inputs and reads its three result panels, covering the
 * formulas, the error boxes, the window's placement and its look. open() passes a
 * ScriptedPrompter, so errors are recorded instead of blocking the test; the last test builds the
 * window without one to get a real message box. The settings file lives in the fixture's temporary
 * directory and carries the window position from one window to the next. open() only constructs
 * the window, so tests that need painting or focus call show() themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <cstdlib>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "graphs/ui/FormulaView.h"
#include "graphs/ui/ThermalCalculator.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "support/TempDir.h"
#include "graphs/chart/ChartTestSupport.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

struct ThermalCalculatorTest : ::testing::Test {
  TempDir dir;
  QString settingsPath = dir.file("Dalvo25.ini");
  ScriptedPrompter prompter;
  QPointer<ThermalCalculator> window;

  static void SetUpTestSuite() { ensureGuiApplication(); }
  void TearDown() override {
    delete window.data();
    setLangId(LangRussian);
  }
  ThermalCalculator& open() {
    window = new ThermalCalculator(settingsPath, prompter);
    return *window;
  }
  QLineEdit* edit(const char* name) { return window->findChild<QLineEdit*>(name); }
  QStringList panels() {
    QStringList texts;
    for (const char* name : {"PanelLambda", "PanelR", "PanelR0"}) {
      auto* panel = window->findChild<QLabel*>(name);
      texts << (panel ? panel->text() : QStringLiteral("missing"));
    }
    return texts;
  }
  // Replaces the text of an input as a user does: select all, type.
  void type(const char* name, const QString& text) {
    QLineEdit* e = edit(name);
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  QSize screen() const { return QGuiApplication::primaryScreen()->geometry().size(); }
};

}  // namespace

TEST_F(ThermalCalculatorTest, OpensWithTheInitialInputsAndTheirResults) {
  open();
  ASSERT_NE(edit("EditQ"), nullptr);
  ASSERT_NE(edit("EditdT"), nullptr);
  ASSERT_NE(edit("EditH"), nullptr);
  EXPECT_EQ(edit("EditQ")->text(), "104,5");
  EXPECT_EQ(edit("EditdT")->text(), "16,0");
  EXPECT_EQ(edit("EditH")->text(), "30,0");
  // The first result is q * h / ΔT with h in millimetres: 104.5 * 0.030 / 16 = 0.1959, shown as
  // 0,196. The second is ΔT / q: 16 / 104.5 = 0.1531.
  EXPECT_EQ(panels(), (QStringList{"0,196", "0,153", "0,322"}));
  EXPECT_TRUE(prompter.texts().isEmpty());
  EXPECT_EQ(window->size(), QSize(545, 283));
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Расчет тепловых величин"));
  EXPECT_EQ(window->findChild<QGroupBox*>("GroupBox4")->title(),
            QString::fromUtf8(" Сопротивление  теплопередаче по ГОСТ 26602.1 "));
  QFont panelFont = window->findChild<QLabel*>("PanelR0")->font();
  EXPECT_TRUE(panelFont.bold());
  EXPECT_EQ(panelFont.pixelSize(), 19);
}

TEST_F(ThermalCalculatorTest, TypingRecomputesEveryResult) {
  open();
  type("EditQ", "50");
  type("EditdT", "10");
  type("EditH", "100");
  EXPECT_EQ(panels(), (QStringList{"0,500", "0,200", "0,368"}));
  type("EditH", "2.5");  // a full stop is the decimal comma
  // 50 * 0.0025 / 10 = 0.0125, which prints as 0,013.
  EXPECT_EQ(panels().first(), "0,013");
  EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(ThermalCalculatorTest, AnErrorShowsItsBoxAndKeepsTheResults) {
  setLangId(LangEnglish);
  open();
  type("EditQ", "0");
  ASSERT_EQ(prompter.prompts().size(), 1u);
  EXPECT_EQ(prompter.prompts().front().text, "Floating point division by zero");
  EXPECT_EQ(prompter.prompts().front().icon, PromptIcon::Error);
  EXPECT_EQ(prompter.prompts().front().buttons, PromptButtons::Ok);
  EXPECT_EQ(panels(), (QStringList{"0,196", "0,153", "0,322"}));

  prompter.clear();
  type("EditQ", "50");
  // setText delivers the whole text in one change, so one message is expected; typed keys would
  // pass through partial texts first.
  edit("EditdT")->setText("1.2.3");
  EXPECT_EQ(prompter.texts(), QStringList{"'1.2.3' is not a valid floating point value"});
  EXPECT_EQ(panels(), (QStringList{"0,094", "0,320", "0,488"}));  // from q 50, ΔT 16, h 30
}

TEST_F(ThermalCalculatorTest, PlacementFollowsTheSettingsAndIsStoredOnClose) {
  const QSize s = screen(), w(545, 283);
  struct Case { const char* left; const char* top; QPoint expected; };
  // On a screen of 1000 by 800, a missing or non-numeric value centres the window at 227, 258;
  // 99999 is pulled back to 455, 492, which leaves 25 pixels free at the bottom; negative values
  // become 0.
  const Case cases[] = {
      {nullptr, nullptr, {(s.width() - w.width()) / 2, (s.height() - w.height()) / 2}},
      {"100", "50", {100, 50}},
      {"99999", "99999", {s.width() - w.width(), s.height() - w.height() - 25}},
      {"-7", "-1", {0, 0}},
      {"abc", "", {(s.width() - w.width()) / 2, (s.height() - w.height()) / 2}},
  };
  for (const Case& c : cases) {
    // Starts each case without a file, so a null left or top really means a missing key.
    QFile::remove(settingsPath);
    IniFile settings(settingsPath);
    if (c.left) settings.writeString("FormLambda", "Left", c.left);
    if (c.top) settings.writeString("FormLambda", "Top", c.top);
    open();
    EXPECT_EQ(window->pos(), c.expected) << (c.left ? c.left : "none");
    delete window.data();
  }

  open();
  window->move(40, 30);
  window->close();
  // A deferred deletion needs an event loop to act and none runs here, so it is delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull()) << "the window releases itself";
  IniFile settings(settingsPath);
  EXPECT_EQ(settings.readString("FormLambda", "Left"), "40");
  EXPECT_EQ(settings.readString("FormLambda", "Top"), "30");
}

// The window's texts are Russian whatever the program's language; every formula fits beside its
// panel. The grabs are kept for review.
TEST_F(ThermalCalculatorTest, RussianTextsInBothLanguagesAndFormulasFit) {
  for (int lang : {LangRussian, LangEnglish}) {
    setLangId(lang);
    open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (const char* name : {"FormulaLambda", "FormulaR", "FormulaR0"}) {
      auto* formula = window->findChild<FormulaView*>(name);
      ASSERT_NE(formula, nullptr) << name;
      EXPECT_GE(formula->width(), formula->sizeHint().width()) << name << " lang " << lang;
      EXPECT_GE(formula->height(), formula->sizeHint().height()) << name << " lang " << lang;
    }
    for (QWidget* child : window->findChildren<QWidget*>()) {
      // mapTo turns a nested child's position into window coordinates, so children inside group
      // boxes are compared with the right rectangle.
      const QRect inWindow(child->mapTo(window, QPoint(0, 0)), child->size());
      EXPECT_TRUE(window->rect().contains(inWindow)) << child->objectName().toStdString() << " lang " << lang;
    }
    // No text of a label touches the label's top edge: the superscript 2 of W/m2 is drawn whole.
    for (QLabel* label : window->findChildren<QLabel*>()) {
      // A frame drawn along the top edge would count as ink, so framed labels are left out, like
      // hidden and empty ones.
      if (!label->isVisible() || label->text().isEmpty() || label->frameShape() != QFrame::NoFrame) continue;
      const QImage picture = label->grab().toImage();
      // The right edge at half height serves as the background, and a difference below 60 grey
      // levels passes, which leaves room for faint antialiasing.
      const QRgb background = picture.pixel(picture.width() - 1, picture.height() / 2);
      for (int x = 0; x < picture.width(); ++x)
        EXPECT_LT(std::abs(qGray(picture.pixel(x, 0)) - qGray(background)), 60)
            << label->text().toStdString() << " inked at the top edge, x " << x << " lang " << lang;
    }
    EXPECT_EQ(window->findChild<FormulaView*>("FormulaLambda")->plainText(), QString::fromUtf8("λ = q * h / ΔT, [Вт/(м*K)]"));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Расчет тепловых величин"));
    window->grab().save(QStringLiteral(DALVO_BINARY_DIR "/lambda-%1.png").arg(lang == LangEnglish ? "eng" : "rus"));
    // Deleted in each round so that the next window is built under the other language; open()
    // would otherwise just overwrite the pointer.
    delete window.data();
  }
}

// With the program's own message boxes the error box belongs to the calculator: the calculator
// stays the active window when it closes, and the keys typed next reach its input.
TEST_F(ThermalCalculatorTest, TheErrorBoxBelongsToTheCalculatorWhichKeepsTheKeyboard) {
  QWidget mainWindow;
  mainWindow.show();
  window = new ThermalCalculator(settingsPath);
  window->show();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QWidget* boxOwner = nullptr;
  // The message box blocks inside type() in its own event loop, so the closing key is queued
  // beforehand and fires from that loop. A failed ASSERT only leaves the lambda; boxOwner then
  // stays null and the check after type() fails.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    boxOwner = box->parentWidget();
    QTest::keyClick(box, Qt::Key_Return);
  });
  edit("EditQ")->setFocus();
  type("EditQ", "0");
  EXPECT_EQ(boxOwner, window.data());
  // Window activation arrives asynchronously, so it is polled for up to two seconds.
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(window.data()), 2000);
  // Sent to whatever holds the focus, not to EditQ by name; 05 shows that the key landed behind
  // the 0 already there.
  QTest::keyClicks(QApplication::focusWidget(), "5");
  EXPECT_EQ(edit("EditQ")->text(), "05");
}
