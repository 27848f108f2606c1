// The multi-column graph window offscreen: opening, the set list, the configuration round trip,
// refreshes, the right-axis drag and the kept window state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include "graphs/MultiGraphFixture.h"
#include "graphs/chart/ui/ChartView.h"
#include "graphs/ui/GraphSetDialog.h"
#include "graphs/ui/GraphSetWindow.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "graphs/chart/ChartTestSupport.h"

using namespace dalvo;
using dalvo::test::MultiChannelProcess;

namespace {

// Deletes the window before the registry and prompter it was given go. The sample process is a
// local of each test, so set files and settings can be prepared before the window opens on them.
struct GraphSetWindowTest : ::testing::Test {
  static void SetUpTestSuite() { dalvo::test::ensureGuiApplication(); }
  void TearDown() override {
    delete window.data();
    // The language is shared by the whole program, so a test that chose English must not leave it
    // to the next one.
    setLangId(LangRussian);
  }

  // Each call deletes the previous window, so a reference from an earlier call must not be used
  // after it. The language, set files and settings that the opening should show have to be in
  // place before the call. The tick at the end lets the window load its samples, so tests start
  // with a filled chart.
  GraphSetWindow& open(MultiChannelProcess& process) {
    delete window.data();
    window = new GraphSetWindow({process.paths, process.iniPath(), {}, nullptr}, registry, prompter);
    window->show();
    window->redrawTick();
    return *window;
  }
  IniFile settings(MultiChannelProcess& process) { return IniFile(process.paths.settingsFile()); }
  chart::Chart& chart() { return window->chartView().chart(); }
  // Runs `act` on the configuration dialog once it is shown modally.
  static void onDialog(std::function<void(GraphSetDialog&)> act) {
    // The button that opens the dialog does not return until the dialog closes, so this is called
    // before the click, and the action must end the dialog itself. Nothing happens while another
    // window, or none, is modal; the timer keeps looking.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
      auto* dialog = qobject_cast<GraphSetDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    });
    timer->start();
  }

  RefreshRegistry registry;
  ScriptedPrompter prompter;
  // Becomes null if the window is destroyed by other means; deleting null does nothing, so open
  // and TearDown need not know whether it still exists.
  QPointer<GraphSetWindow> window;
};

}  // namespace

TEST_F(GraphSetWindowTest, OpensTheLastSetWithEveryChannelWhenItIsNotConfigured) {
  // Round brackets make twelve entries of value 4, one a channel, where braces would make two
  // entries; the second argument is the number of samples.
  MultiChannelProcess process(std::vector<int>(12, 4), 4);
  // The list has 40 sets, so a remembered number of 55 matches none and the window falls back to
  // set 1.
  IniFile(process.paths.settingsFile()).writeString("FormGraphU", "LastGrSet", "55");
  GraphSetWindow& w = open(process);
  EXPECT_EQ(w.setNumber(), 1);
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Набор графиков №1"));
  auto* list = w.findChild<QComboBox*>("ComboBoxProcList");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 40);
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(w.findChild<QPushButton*>("btnConfig")->text(), QString::fromUtf8("Свойства"));
  ASSERT_EQ(chart().seriesCount(), 12);
  EXPECT_TRUE(w.chartView().isVisible());
  EXPECT_EQ(chart().series(11).count(), 4);
  EXPECT_TRUE(chart().legendVisible);
  EXPECT_EQ(registry.size(), 1);
  w.close();
  EXPECT_EQ(registry.size(), 0);
}

TEST_F(GraphSetWindowTest, PickingASetRebuildsItAndRemembersIt) {
  MultiChannelProcess process({4, 4, 4}, 3);
  // Only the differences are written. The second channel has no keys and is plotted by default, so
  // the chart gets two series: channel 2 as index 0 and channel 3 as index 1.
  IniFile(process.paths.graphSetFile(3)).writeKeys(
      "GrSet3", {{"Title", QStringLiteral("Outer wall")}, {"G1", QStringLiteral("No")}, {"G3Axis", QStringLiteral("Right")}});
  setLangId(LangEnglish);
  GraphSetWindow& w = open(process);
  auto* list = w.findChild<QComboBox*>("ComboBoxProcList");
  EXPECT_EQ(list->itemText(2), "Outer wall");
  EXPECT_EQ(list->itemText(3), QString::fromUtf8("Graphic Set №4"));
  // Changing the index in code does not emit activated, which QComboBox keeps for a user's choice,
  // so the signal is raised by hand.
  list->setCurrentIndex(2);
  emit list->activated(2);
  EXPECT_EQ(w.windowTitle(), "Outer wall");
  EXPECT_EQ(settings(process).readString("FormGraphU", "LastGrSet"), "3");
  ASSERT_EQ(chart().seriesCount(), 2);
  EXPECT_EQ(chart().series(0).count(), 0);  // loaded at the next tick
  w.redrawTick();
  EXPECT_EQ(chart().series(1).count(), 3);
  EXPECT_EQ(chart().series(1).verticalAxis, chart::AxisId::Right);
  EXPECT_EQ(chart().series(1).yValue(2), 202);
}

TEST_F(GraphSetWindowTest, ConfigurationWritesTheSetAndTheWindowRebuildsFromIt) {
  MultiChannelProcess process({4, 4, 4, 4}, 3);
  GraphSetWindow& w = open(process);
  onDialog([](GraphSetDialog& d) {
    d.findChild<QLineEdit*>("EditHeader1")->setText(QStringLiteral("Floor"));
    d.findChild<QCheckBox*>("cbGraph1")->setChecked(false);
    d.findChild<QRadioButton*>("rbRight3")->setChecked(true);
    d.findChild<QLineEdit*>("EditName4")->setText(QStringLiteral("Air"));
    d.findChild<QPushButton*>("btnClose")->click();
  });
  w.findChild<QPushButton*>("btnConfig")->click();
  const IniFile set(process.paths.graphSetFile(1));
  EXPECT_EQ(set.readString("GrSet1", "Title"), "Floor");
  EXPECT_EQ(set.readString("GrSet1", "G1"), "No");
  EXPECT_EQ(set.readString("GrSet1", "G2"), "Yes");
  EXPECT_EQ(set.readString("GrSet1", "G3Axis"), "Right");
  // The colour is written in decimal: 32768 is 0x8000, green 0x80 with no red or blue.
  EXPECT_EQ(set.readString("GrSet1", "G2Color"), "32768");
  EXPECT_EQ(set.readString("GrSet1", "G2Style"), "Triangle");
  EXPECT_EQ(set.readString("GrSet1", "G4Name"), "Air");
  EXPECT_FALSE(set.hasKey("GrSet1", "G2Name"));
  EXPECT_TRUE(settings(process).hasKey("FormGraphU", "SetupLeft"));

  // Rebuilt: three series, the second on the right, titled as configured.
  EXPECT_EQ(w.windowTitle(), "Floor");
  EXPECT_EQ(w.findChild<QComboBox*>("ComboBoxProcList")->itemText(0), "Floor");
  w.redrawTick();
  // Series follow the plotted channels only, so with the first one off, channels 2, 3 and 4 become
  // indexes 0, 1 and 2.
  ASSERT_EQ(chart().seriesCount(), 3);
  EXPECT_EQ(chart().series(1).verticalAxis, chart::AxisId::Right);
  EXPECT_EQ(chart().series(2).title, "Air");
  EXPECT_EQ(chart().series(0).pointMarks.style, PointStyle::Triangle);
  EXPECT_EQ(chart().series(2).count(), 3);

  // The dialog opened again shows what was written; Escape keeps only the new title.
  onDialog([](GraphSetDialog& d) {
    EXPECT_FALSE(d.findChild<QCheckBox*>("cbGraph1")->isChecked());
    EXPECT_TRUE(d.findChild<QRadioButton*>("rbRight3")->isChecked());
    EXPECT_EQ(d.findChild<QLineEdit*>("EditName4")->text(), "Air");
    d.findChild<QLineEdit*>("EditHeader1")->setText(QStringLiteral("Floor 2"));
    d.findChild<QCheckBox*>("cbGraph1")->setChecked(true);
    QTest::keyClick(d.findChild<QLineEdit*>("EditName4"), Qt::Key_Escape);
  });
  w.findChild<QPushButton*>("btnConfig")->click();
  // The same IniFile object is read again, so this check relies on its seeing what the second
  // round wrote after it was made.
  EXPECT_EQ(set.readString("GrSet1", "Title"), "Floor 2");
  EXPECT_EQ(set.readString("GrSet1", "G1"), "No");
}

TEST_F(GraphSetWindowTest, ARefreshSignalAppendsTheNewSamples) {
  MultiChannelProcess process({4, 4}, 3);
  GraphSetWindow& w = open(process);
  const qint64 read = w.graph().rowsRead();
  process.append(3, 2);
  w.redrawTick();
  EXPECT_EQ(chart().series(1).count(), 3);  // no signal, no reading
  // New rows in the file and a tick were not enough; the signal makes the next tick read.
  registry.signalAll();
  w.redrawTick();
  EXPECT_EQ(chart().series(1).count(), 5);
  // Rows are counted once for both channels, and the three already loaded are not read again.
  EXPECT_EQ(w.graph().rowsRead(), read + 2);
}

TEST_F(GraphSetWindowTest, AnUnreadableSampleFileIsReported) {
  MultiChannelProcess process({4, 4}, 3);
  // Removed before the window opens, because open() ends with the tick that reads the file.
  QFile::remove(process.binPath());
  setLangId(LangEnglish);
  open(process);
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_TRUE(prompter.texts()[0].startsWith("Can't read data file ")) << prompter.texts()[0].toStdString();
  EXPECT_TRUE(prompter.texts()[0].endsWith("200201_1200.bin"));
}

TEST_F(GraphSetWindowTest, RightOfThePlotADragStartsOnlyWithARightAxisSeries) {
  MultiChannelProcess process({4, 4}, 20);
  GraphSetWindow& w = open(process);
  w.resize(700, 500);
  QApplication::processEvents();
  chart::ChartView& view = w.chartView();
  // Positions below are taken from the plot rectangle, so the chart gets the view's new size and a
  // layout now instead of waiting for a paint.
  view.chart().setSize(view.size());
  view.chart().layout();
  const QRect plot = view.chart().plotRect();
  // Ten pixels past the plot's right edge and a quarter of its height down, so in the upper half,
  // where a drag takes the upper end of an axis.
  const QPoint rightOfPlot(plot.right() + 10, plot.top() + plot.height() / 4);
  QTest::mousePress(&view, Qt::LeftButton, {}, rightOfPlot);
  EXPECT_EQ(w.dragMode(), 0);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, rightOfPlot);

  IniFile(process.paths.graphSetFile(1)).writeKeys("GrSet1", {{"G1", QStringLiteral("Yes")}, {"G2Axis", QStringLiteral("Right")}});
  w.showSet(1, true);
  w.redrawTick();
  view.chart().layout();
  const QRect plot2 = view.chart().plotRect();
  const double max = view.chart().rightAxis().maximum;
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(plot2.right() + 10, plot2.top() + plot2.height() / 4));
  EXPECT_EQ(w.dragMode(), 5);
  QTest::mouseMove(&view, QPoint(plot2.right() + 10, plot2.top() + plot2.height() / 4 + 40));
  // Dragging down 40 pixels stretches the scale under the pointer, so the upper end moves to a
  // higher value.
  EXPECT_GT(view.chart().rightAxis().maximum, max);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(plot2.right() + 10, plot2.top() + plot2.height() / 4 + 40));
  EXPECT_EQ(w.dragMode(), 0);
  // On the left labels, lower half: the lower end of the left axis.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(plot2.left() - 10, plot2.bottom() - plot2.height() / 4));
  EXPECT_EQ(w.dragMode(), 4);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(plot2.left() - 10, plot2.bottom() - plot2.height() / 4));
}

TEST_F(GraphSetWindowTest, AClickThatUndoesAZoomRefitsTheLeftAndTimeAxesButNotTheRightOne) {
  MultiChannelProcess process({4, 4}, 20);
  IniFile(process.paths.graphSetFile(1)).writeKeys("GrSet1", {{"G1", QStringLiteral("Yes")}, {"G2Axis", QStringLiteral("Right")}});
  GraphSetWindow& w = open(process);
  w.resize(700, 500);
  QApplication::processEvents();
  chart::ChartView& view = w.chartView();
  chart::Chart& c = view.chart();
  c.setSize(view.size());
  c.layout();
  const auto range = [&](chart::AxisId id) { return std::pair(c.axis(id).minimum, c.axis(id).maximum); };
  const auto fittedLeft = range(chart::AxisId::Left), fittedTime = range(chart::AxisId::Bottom);
  // All three axes are stretched by 50 at both ends, so an axis that is refitted can be told from
  // one that is left alone.
  for (chart::AxisId id : {chart::AxisId::Left, chart::AxisId::Right, chart::AxisId::Bottom}) {
    c.axis(id).automatic = false;
    c.axis(id).setRange(c.axis(id).minimum - 50, c.axis(id).maximum + 50);
  }
  const auto stretchedRight = range(chart::AxisId::Right);
  // Without this, the later comparisons could pass although nothing had been stretched.
  ASSERT_NE(range(chart::AxisId::Left), fittedLeft);

  QTest::mouseClick(&view, Qt::LeftButton, {}, c.plotRect().center());
  EXPECT_EQ(range(chart::AxisId::Left), fittedLeft);
  EXPECT_EQ(range(chart::AxisId::Bottom), fittedTime);
  EXPECT_EQ(range(chart::AxisId::Right), stretchedRight);
}

TEST_F(GraphSetWindowTest, ALanguageSwitchRewordsTheOpenWindowAndItsSeries) {
  MultiChannelProcess process({4, 4}, 3);
  GraphSetWindow& w = open(process);
  ASSERT_EQ(w.windowTitle(), QString::fromUtf8("Набор графиков №1"));
  ASSERT_EQ(chart().series(0).title, QString::fromUtf8("Ад1Д1"));
  setLangId(LangEnglish);
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(&w, &change);
  // Rewording rebuilds the series, so a tick is needed before they hold samples.
  w.redrawTick();
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Graphic set №1"));
  EXPECT_EQ(w.findChild<QComboBox*>("ComboBoxProcList")->itemText(1), QString::fromUtf8("Graphic Set №2"));
  EXPECT_EQ(w.findChild<QPushButton*>("btnConfig")->text(), "Settings");
  ASSERT_EQ(chart().seriesCount(), 2);
  EXPECT_EQ(chart().series(0).title, "Ad1D1");
  EXPECT_EQ(chart().series(1).count(), 3);  // loaded again
}

TEST_F(GraphSetWindowTest, AMaximisedWindowOpensMaximisedAgainAndOptionsAreKept) {
  MultiChannelProcess process({4}, 3);
  GraphSetWindow& w = open(process);
  w.showMaximized();
  QApplication::processEvents();
  w.findChild<QAction*>("AShowLegend")->trigger();
  w.findChild<QAction*>("APoints")->trigger();
  EXPECT_FALSE(chart().legendVisible);
  EXPECT_FALSE(chart().series(0).pointMarks.visible);
  w.close();
  EXPECT_EQ(settings(process).readString("FormGraphU", "Maximized"), "Yes");
  EXPECT_EQ(settings(process).readString("FormGraphU", "ShowLegend"), "No");
  EXPECT_EQ(settings(process).readString("FormGraphU", "Points"), "No");

  // Deletes the first window, so w is no longer valid; the process and its settings file are the
  // same, which is how the state carries over.
  GraphSetWindow& again = open(process);
  EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
  // maximise and close on the title bar, no minimise
  EXPECT_FALSE(again.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(again.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // its pop-up menu saves the picture as the single-column window's does
  auto* save = again.findChild<QAction*>("ASavePicture");
  ASSERT_TRUE(save);
  EXPECT_TRUE(again.findChild<QMenu*>("PopupMenu1")->actions().contains(save));
  // chart() now looks at the new window, so these show that the options were read back and not
  // just left as they were.
  EXPECT_FALSE(chart().legendVisible);
  EXPECT_FALSE(chart().series(0).pointMarks.visible);
}
