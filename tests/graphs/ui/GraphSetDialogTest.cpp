// The graph set configuration dialog and the point style chooser, driven as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "graphs/ui/ColorSwatch.h"
#include "graphs/ui/PointStylePreview.h"
#include "graphs/ui/GraphSetDialog.h"
#include "graphs/ui/PointStyleDialog.h"
#include "model/Language.h"
#include "model/TextContext.h"
#include "graphs/chart/ChartTestSupport.h"

using namespace dalvo;

namespace {

struct GraphSetDialogTest : ::testing::Test {
  static void SetUpTestSuite() { dalvo::test::ensureGuiApplication(); }
  // Channels of adapter 1: sensors 0..count-1, temperature.
  static std::vector<GraphChannel> channels(int count) {
    std::vector<GraphChannel> out;
    for (int s = 0; s < count; ++s) out.push_back({1, s, 4});
    return out;
  }
  // What an absent set file gives: plotted, left, default colours, circles first, default names.
  static std::vector<ChannelSetting> freshSettings(const std::vector<GraphChannel>& chs) {
    std::vector<ChannelSetting> out;
    // Styles start at number 1 and wrap after nine: channel 0 gets 1 (Circle), channel 2 gets 3
    // (DownTriangle) and channel 8 gets 0. The tests below rely on these values.
    for (int c = 0; c < int(chs.size()); ++c)
      out.push_back({true, false, DefaultColor(c), PointStyle((c + 1) % 9), LongDefaultName(chs[std::size_t(c)], TextContext{})});
    return out;
  }
  // Runs `act` on the next modal window that opens (a chooser or a colour dialog).
  static void onNextModal(std::function<void(QWidget*)> act) {
    // The click that opens a modal window returns only once that window has closed, so the action
    // has to be armed before the click and run from inside the modal event loop. A timer with no
    // parent does this and deletes itself after its one action; until a fitting window appears it
    // goes on polling.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
      QWidget* modal = QApplication::activeModalWidget();
      // The set dialog may itself be the active modal window while its chooser is yet to open, so
      // it is passed over and the next tick looks again.
      if (!modal || qobject_cast<GraphSetDialog*>(modal)) return;
      // Stopped before the action, which may run events of its own and would otherwise let a
      // second tick repeat it. deleteLater is needed because this code runs inside the timer's own
      // signal.
      timer->stop();
      timer->deleteLater();
      act(modal);
    });
    timer->start();
  }
  template <class W>
  static W* child(QWidget* parent, const QString& name) {
    W* w = parent->findChild<W*>(name);
    // A function that returns a value can't use ASSERT, so a missing widget is recorded as a
    // failure under its name and null goes back to the caller.
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
};

}  // namespace

TEST_F(GraphSetDialogTest, RowsShowTheSetAndTheirEditsComeBack) {
  const auto chs = channels(3);
  auto settings = freshSettings(chs);
  // Widget names count from 1 and the settings from 0, so this changes the row of cbGraph3 and
  // rbRight3.
  settings[2].rightAxis = true;
  settings[2].plotted = false;
  GraphSetDialog dialog(4, QStringLiteral("Wall"), chs, settings, LangEnglish);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Graphic set №4"));
  EXPECT_EQ(child<QPushButton>(&dialog, "btnClose")->text(), "Close and Rebuild");
  EXPECT_EQ(child<QCheckBox>(&dialog, "cbGraph1")->text(), "Ad.01, Gauge 1");
  EXPECT_TRUE(child<QCheckBox>(&dialog, "cbGraph1")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(&dialog, "cbGraph3")->isChecked());
  EXPECT_TRUE(child<QRadioButton>(&dialog, "rbLeft1")->isChecked());
  EXPECT_TRUE(child<QRadioButton>(&dialog, "rbRight3")->isChecked());
  EXPECT_EQ(child<ColorSwatch>(&dialog, "PanelColor2")->color(), QColor(0, 0x80, 0));
  EXPECT_EQ(child<PointStylePreview>(&dialog, "ChartStyle1")->pointStyle(), PointStyle::Circle);
  EXPECT_EQ(child<QLineEdit>(&dialog, "EditName2")->text(), QString::fromUtf8("Ад1Д2"));

  QTest::mouseClick(child<QCheckBox>(&dialog, "cbGraph1"), Qt::LeftButton);
  QTest::mouseClick(child<QRadioButton>(&dialog, "rbRight2"), Qt::LeftButton);
  child<QLineEdit>(&dialog, "EditName2")->setText(QStringLiteral("Inside"));
  child<QLineEdit>(&dialog, "EditHeader1")->setText(QStringLiteral("North wall"));
  const auto edited = dialog.settings();
  ASSERT_EQ(edited.size(), 3u);
  EXPECT_FALSE(edited[0].plotted);
  EXPECT_TRUE(edited[1].rightAxis);
  EXPECT_EQ(edited[1].name, "Inside");
  EXPECT_EQ(edited[2].color, DefaultColor(2));
  EXPECT_EQ(edited[2].style, PointStyle::DownTriangle);
  EXPECT_EQ(dialog.title(), "North wall");
}

TEST_F(GraphSetDialogTest, EnterAndTheCloseButtonKeepChangesEscapeDropsThem) {
  const auto chs = channels(2);
  struct Case { std::function<void(GraphSetDialog&)> end; GraphSetDialog::Outcome outcome; };
  // Escape is the one ending here that cancels. Closing the window counts as Save, unlike a plain
  // QDialog, where closing rejects. The keys go to a name field, so they must get from there to
  // the dialog.
  const Case cases[] = {
      {[](GraphSetDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>("EditName1"), Qt::Key_Escape); },
       GraphSetDialog::Outcome::Cancel},
      {[](GraphSetDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>("EditName1"), Qt::Key_Return); },
       GraphSetDialog::Outcome::Save},
      {[](GraphSetDialog& d) { d.findChild<QPushButton*>("btnClose")->click(); }, GraphSetDialog::Outcome::Save},
      {[](GraphSetDialog& d) { d.close(); }, GraphSetDialog::Outcome::Save},
  };
  for (const Case& c : cases) {
    GraphSetDialog dialog(1, {}, chs, freshSettings(chs), LangRussian);
    // Queued before exec, it fires once the dialog's event loop runs; the references stay valid
    // because exec blocks until the dialog ends.
    QTimer::singleShot(0, &dialog, [&] { c.end(dialog); });
    dialog.exec();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.outcome(), c.outcome);
  }
}

TEST_F(GraphSetDialogTest, StyleChooserSetsTheRowsStyleAndCancelKeepsIt) {
  const auto chs = channels(2);
  GraphSetDialog dialog(1, {}, chs, freshSettings(chs), LangRussian);
  dialog.show();
  auto* preview = child<PointStylePreview>(&dialog, "ChartStyle2");
  QString chooserTitle;
  onNextModal([&](QWidget* chooser) {
    chooserTitle = chooser->windowTitle();
    auto* diamonds = chooser->findChild<PointStylePreview*>("Chart8");
    ASSERT_NE(diamonds, nullptr);
    EXPECT_EQ(diamonds->caption(), QString::fromUtf8("Ромбы"));
    QTest::mouseClick(diamonds, Qt::LeftButton);
  });
  QTest::mouseClick(preview, Qt::LeftButton);
  // The click has returned, so the chooser is closed and the title and style are already set.
  EXPECT_EQ(chooserTitle, QString::fromUtf8("Выбор вида точек графика"));
  EXPECT_EQ(preview->pointStyle(), PointStyle::Diamond);
  EXPECT_EQ(dialog.settings()[1].style, PointStyle::Diamond);
  EXPECT_EQ(PointStyleName(dialog.settings()[1].style), "Diamond");

  // The row now holds Diamond, not its initial Triangle, so both ways of leaving the chooser must
  // keep the last choice and not the first.
  onNextModal([](QWidget* chooser) { chooser->findChild<QPushButton*>("Button1")->click(); });
  QTest::mouseClick(preview, Qt::LeftButton);
  EXPECT_EQ(preview->pointStyle(), PointStyle::Diamond);
  onNextModal([](QWidget* chooser) { chooser->close(); });
  QTest::mouseClick(preview, Qt::LeftButton);
  EXPECT_EQ(preview->pointStyle(), PointStyle::Diamond);
}

TEST_F(GraphSetDialogTest, ColourDialogStartsFromTheSwatchAndOnlyOkChangesIt) {
  const auto chs = channels(1);
  GraphSetDialog dialog(1, {}, chs, freshSettings(chs), LangEnglish);
  dialog.show();
  auto* swatch = child<ColorSwatch>(&dialog, "PanelColor1");
  QColor preset;
  onNextModal([&](QWidget* modal) {
    auto* colors = qobject_cast<QColorDialog*>(modal);
    ASSERT_NE(colors, nullptr);
    preset = colors->currentColor();
    colors->reject();
  });
  QTest::mouseClick(swatch, Qt::LeftButton);
  // The first channel's default colour is red, so the dialog was opened with the swatch's colour,
  // and rejecting it left that alone.
  EXPECT_EQ(preset, QColor(Qt::red));
  EXPECT_EQ(swatch->color(), QColor(Qt::red));

  onNextModal([](QWidget* modal) {
    auto* colors = qobject_cast<QColorDialog*>(modal);
    ASSERT_NE(colors, nullptr);
    colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
    colors->accept();
  });
  QTest::mouseClick(swatch, Qt::LeftButton);
  EXPECT_EQ(swatch->color(), QColor(0x12, 0x34, 0x56));
  // Colours are stored with red in the lowest byte: red 0x12, green 0x34 and blue 0x56 make
  // 0x563412.
  EXPECT_EQ(dialog.settings()[0].color, 0x563412u);
}

TEST_F(GraphSetDialogTest, ChooserOffersTheNineStylesInBothLanguages) {
  PointStyleDialog english(LangEnglish);
  EXPECT_EQ(english.windowTitle(), "Selection of the points of the graph");
  EXPECT_EQ(english.findChild<PointStylePreview*>("Chart1")->caption(), "Rectangles");
  EXPECT_EQ(english.findChild<PointStylePreview*>("Chart9")->caption(), "No dots");
  // The last choice is captioned as having no dots, but its style is SmallDot.
  EXPECT_EQ(english.findChild<PointStylePreview*>("Chart9")->pointStyle(), PointStyle::SmallDot);
  EXPECT_EQ(english.findChild<QPushButton*>("Button1")->text(), "Cancel");
  PointStyleDialog russian(LangRussian);
  EXPECT_EQ(russian.findChild<PointStylePreview*>("Chart3")->caption(), QString::fromUtf8("Треугольники вверх"));
  QTimer::singleShot(0, &russian, [&] { QTest::mouseClick(russian.findChild<PointStylePreview*>("Chart5"), Qt::LeftButton); });
  // exec returns the choice as kChosen plus its index from 0, so Chart5 gives 4.
  EXPECT_EQ(russian.exec(), PointStyleDialog::kChosen + 4);
}
