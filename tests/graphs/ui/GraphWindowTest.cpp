#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "app/ScriptedFileChooser.h"
#include "desktop/MenuAccelerators.h"
#include "graphs/GraphFixture.h"
#include "graphs/chart/AxisLabels.h"
#include "graphs/chart/ui/ChartView.h"
#include "graphs/ui/GraphWindow.h"
#include "model/DateTime.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "graphs/chart/ChartTestSupport.h"

using namespace dalvo;
using namespace dalvo::chart;
using namespace dalvo::test;

namespace {

struct GraphWindowTest : ::testing::Test {
  GraphProcess process;
  RefreshRegistry registry;
  ScriptedPrompter prompter;
  ScriptedFileChooser files;
  QPointer<GraphWindow> window;

  static void SetUpTestSuite() { ensureGuiApplication(); }
  void SetUp() override {
    setLangId(LangRussian);
  }
  void TearDown() override {
    delete window.data();
    setLangId(LangRussian);
  }
  RecordingStatusSink status;

  GraphWindow& open() {
    delete window.data();
    GraphWindow::Opening o;
    o.status = &status;
    o.paths = ProgramPaths(process.dir.path());
    o.processFile = process.ini;
    o.channel = {0x01, 0, 0, 0};
    o.files = &files;
    window = new GraphWindow(o, registry, prompter);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return *window;
  }
  ChartView& view() { return window->chartView(); }
  Chart& chart() { return view().chart(); }
  QPoint at(double x, double y) {
    return {int(std::lround(chart().valueToScreen(AxisId::Bottom, x))), int(std::lround(chart().valueToScreen(AxisId::Left, y)))};
  }
  static double time(int s, int ms = 0) {
    double day = 0;
    tryEncodeDate(2020, 2, 1, day);
    return day + encodeTime(12, 0, s, ms);
  }
  QString setting(const char* key) {
    return IniFile(process.dir.path() + "/Dalvo25.ini").readString(QStringLiteral("FormGraph"), QLatin1String(key));
  }
};

TEST_F(GraphWindowTest, LoadsAtTheFirstTickAndFollowsAGrowingProcess) {
  std::vector<float> samples(10, 20.f);
  process.write(samples);
  open();
  EXPECT_FALSE(view().isVisible());
  EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("EditHeader1"))->text(), QStringLiteral("График Ад1Д1, Температура, °C"));
  EXPECT_EQ(window->panelText(2), QStringLiteral("Значение: "));
  window->redrawTick();
  EXPECT_TRUE(view().isVisible());
  EXPECT_EQ(window->graph().valueLine().count(), 10);
  for (int i = 0; i < 10; ++i) samples.push_back(21.f);
  process.write(samples);
  window->redrawTick();  // no refresh signal yet
  EXPECT_EQ(window->graph().valueLine().count(), 10);
  registry.signalAll();
  window->redrawTick();
  EXPECT_EQ(window->graph().valueLine().count(), 20);
  EXPECT_EQ(window->graph().loadedPoints(), 20);
}

TEST_F(GraphWindowTest, MeasuringCursorShowsTheInterpolatedValueAndLeavesOffThePlot) {
  process.write({20, 21, 22, 23});
  open();
  window->redrawTick();
  chart().layout();
  // the cursor needs a plot position whose time is 12:00:02.5; take the nearest pixel
  const QPoint p = at(time(2, 500), 21);
  QTest::mouseMove(&view(), p);
  const double x = chart().screenToValue(AxisId::Bottom, p.x());
  const double expected = 20 + (x - time(0)) * 86400 / 10;
  EXPECT_TRUE(window->panelText(2).startsWith(QStringLiteral("Значение: 20,2"))) << window->panelText(2).toStdString();
  EXPECT_NEAR(window->graph().cursorPoint().yValue(0), expected, 1e-4);
  EXPECT_EQ(window->panelText(0), QStringLiteral("Дата: 1.2.2020"));
  const QStringList label = window->graph().cursorPoint().label(0).split(QLatin1Char('\r'));
  ASSERT_EQ(label.size(), 3);
  EXPECT_EQ(label[2], window->panelText(2));
  const QRect plot = chart().plotRect();
  QTest::mouseMove(&view(), QPoint(plot.left() - 10, plot.top() + 5));
  EXPECT_EQ(window->panelText(0), QStringLiteral("Дата: "));
  EXPECT_EQ(window->panelText(2), QStringLiteral("Значение: "));
  EXPECT_EQ(window->graph().cursorPoint().count(), 0);
}

// A point near the top got its label box pushed up under the header laid over the chart, which
// hid the date and time lines. The box now goes below such a point, clear of the header.
TEST_F(GraphWindowTest, TheCursorsLabelBoxStaysClearOfTheHeader) {
  process.write({20, 23, 20, 20});
  open();
  window->redrawTick();
  window->resize(600, 400);
  view().grab();  // laid out at the new size
  const QRect header = window->findChild<QLineEdit*>(QStringLiteral("EditHeader1"))->geometry();
  const QRect underHeader(view().mapFrom(window.data(), header.topLeft()), header.size());
  const QImage bare = view().grab().toImage();

  const QPoint top = at(time(10), 23);  // the highest point, a third along the time axis
  QTest::mouseMove(&view(), top);
  ASSERT_EQ(window->graph().cursorPoint().count(), 1);
  ASSERT_NEAR(window->graph().cursorPoint().yValue(0), 23, 0.1);
  const QImage marked = view().grab().toImage();
  EXPECT_EQ(marked.copy(underHeader), bare.copy(underHeader)) << "nothing of the box under the header";
  EXPECT_NE(marked, bare) << "the box is drawn";
  int below = 0;  // the box's frame and text, below the point
  for (int y = top.y() + 4; y < top.y() + 60 && y < marked.height(); ++y)
    for (int x = top.x() - 40; x < top.x() + 40; ++x) below += marked.pixel(x, y) != bare.pixel(x, y);
  EXPECT_GT(below, 50);
}

// The date panel was 100 pixels wide, which "Дата: 18.12.2026" overflows, so its end ran into
// the time panel.
TEST_F(GraphWindowTest, StatusPanelsHoldTheLongestDateAndTimeOfBothLanguages) {
  process.write({20, 21, 22});
  open();
  window->redrawTick();
  const struct {
    int panel;
    const char* text;
  } longest[] = {{0, "Дата: 28.12.2026"}, {0, "Date: 28.12.2026"}, {1, "Время: 20:58:58"}, {1, "Time: 20:58:58"}};
  for (const auto& c : longest) {
    auto* panel = window->findChild<QLabel*>(QStringLiteral("Panel%1").arg(c.panel));
    ASSERT_TRUE(panel);
    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(QString::fromUtf8(c.text))) << c.text;
  }
}

// After a zoom, and after its undo, the cursor stayed at its old place (and the panels at its
// old time) until the pointer moved. It follows the pointer at once, under the new axes.
TEST_F(GraphWindowTest, TheCursorFollowsThePointerAgainAfterAZoomAndItsUndo) {
  process.write({20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
  open();
  window->redrawTick();
  chart().layout();
  const QRect plot = chart().plotRect();
  const QPoint from = plot.topLeft() + QPoint(plot.width() / 5, 5);
  const QPoint to = plot.center();
  auto cursorTime = [&] {
    EXPECT_EQ(window->graph().cursorPoint().count(), 1);
    return window->graph().cursorPoint().count() ? window->graph().cursorPoint().xValue(0) : 0.0;
  };
  auto timeUnderPointer = [&] { return chart().screenToValue(AxisId::Bottom, to.x()); };

  QTest::mousePress(&view(), Qt::LeftButton, {}, from);
  QTest::mouseMove(&view(), to);
  const double beforeZoom = cursorTime();
  QTest::mouseRelease(&view(), Qt::LeftButton, {}, to);
  ASSERT_TRUE(chart().isZoomed());
  EXPECT_GT(std::abs(timeUnderPointer() - beforeZoom), kSecond) << "the zoom moved the time under the pointer";
  EXPECT_NEAR(cursorTime(), timeUnderPointer(), kSecond / 10);
  EXPECT_EQ(window->panelText(1), QStringLiteral("Время: ") + formatDateTime("hh:mm:ss", timeUnderPointer()));

  QTest::mouseClick(&view(), Qt::LeftButton, {}, to);
  ASSERT_FALSE(chart().isZoomed());
  EXPECT_NEAR(cursorTime(), timeUnderPointer(), kSecond / 10);
  EXPECT_NEAR(cursorTime(), beforeZoom, kSecond / 10);
}

TEST_F(GraphWindowTest, APanOpensNoPopUpButAPlainRightClickDoes) {
  process.write({20, 21, 22, 23});
  open();
  window->redrawTick();
  chart().layout();
  auto* popup = window->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
  const QRect plot = chart().plotRect();
  const QPoint middle = plot.center();
  QTest::mousePress(&view(), Qt::RightButton, {}, middle);
  QTest::mouseMove(&view(), middle - QPoint(40, 0));
  QTest::mouseRelease(&view(), Qt::RightButton, {}, middle - QPoint(40, 0));
  EXPECT_FALSE(popup->isVisible());
  QTest::mouseClick(&view(), Qt::RightButton, {}, middle);
  EXPECT_TRUE(popup->isVisible());
  popup->hide();
}

TEST_F(GraphWindowTest, DraggingTheTimeLabelsStretchesTheAxisInRedAndADoubleClickRefits) {
  process.write({20, 21, 22, 23, 24, 25});
  open();
  window->redrawTick();
  chart().layout();
  const QRect plot = chart().plotRect();
  const double min = chart().bottomAxis().minimum;
  const QPoint onLabels(plot.left() + plot.width() / 4, plot.bottom() + 10);
  QTest::mousePress(&view(), Qt::LeftButton, {}, onLabels);
  EXPECT_EQ(window->dragMode(), 1);
  QTest::mouseMove(&view(), onLabels + QPoint(30, 0));
  EXPECT_LT(chart().bottomAxis().minimum, min);
  // the dragged axis's labels are red
  const QImage image = view().grab().toImage();
  int red = 0;
  for (int y = plot.bottom() + 2; y < image.height(); ++y)
    for (int x = plot.left(); x < plot.right(); ++x)
      if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80) ++red;
  EXPECT_GT(red, 10);
  QTest::mouseRelease(&view(), Qt::LeftButton, {}, onLabels + QPoint(30, 0));
  EXPECT_EQ(window->dragMode(), 0);
  EXPECT_LT(chart().bottomAxis().minimum, min);
  // a double click as the system delivers it: press, release, double click, release
  QTest::mouseClick(&view(), Qt::LeftButton, {}, onLabels);
  QTest::mouseDClick(&view(), Qt::LeftButton, {}, onLabels);
  QTest::mouseRelease(&view(), Qt::LeftButton, {}, onLabels);
  EXPECT_DOUBLE_EQ(chart().bottomAxis().minimum, min);
}

TEST_F(GraphWindowTest, OptionsAreStoredAndAnUnreadableDataFileIsReported) {
  process.write({20, 21});
  QFile::remove(process.bin);
  open();
  window->redrawTick();
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("Не удается прочитать файл данных ")));
  auto* points = window->findChild<QAction*>(QStringLiteral("APoints"));
  ASSERT_TRUE(points->isChecked());
  points->trigger();
  EXPECT_EQ(setting("Points"), QStringLiteral("No"));
  EXPECT_FALSE(window->graph().valueLine().pointMarks.visible);
  // without a limit in force the bounds option is not offered
  EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("AShowAlarmBounds"))->isVisible());
}

// The window said "Can't read data file" in a box for a short sample file it did plot. Now it
// plots what the file holds and says so once on the status line, in the words of dalvo-cli.
TEST_F(GraphWindowTest, AShortDataFileIsPlottedAndToldOnceOnTheStatusLine) {
  process.write(std::vector<float>(10, 20.f), 1000000);
  open();
  window->redrawTick();
  EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
  EXPECT_EQ(window->graph().valueLine().count(), 10);
  const QString note = QStringLiteral("Файл данных содержит только 10 из 1000000 отсчетов: ") + QDir::toNativeSeparators(process.bin);
  EXPECT_EQ(status.lines(), QStringList{note});
  registry.signalAll();
  window->redrawTick();
  EXPECT_EQ(status.lines(), QStringList{note}) << "once a window";
}

// Scale settings that leave no axis drew no curve and no axes. Each falls back to the axis
// fitted to the values, and the status line names the setting.
TEST_F(GraphWindowTest, AScaleThatLeavesNoAxisFallsBackToTheFittedAxisWithANote) {
  const struct {
    const char* scale;
    const char* note;
  } cases[] = {
      {"[Min]\r\nA1D1_Val=1e300\r\n[Max]\r\nA1D1_Val=1e301\r\n", "минимум 1e+300 и максимум 1e+301 не дают оси"},
      {"[Min]\r\nA1D1_Val=5\r\n[Max]\r\nA1D1_Val=5\r\n", "минимум 5 и максимум 5 не дают оси"},
      {"[Min]\r\nA1D1_Val=50\r\n[Max]\r\nA1D1_Val=-5\r\n", "минимум 50 и максимум -5 не дают оси"},
      {"[Min]\r\nA1D1_Val=1e30\r\n[Max]\r\nA1D1_Val=2e30\r\n", "минимум 1e+30 и максимум 2e+30 не дают оси"},
      {"[Max]\r\nA1D1_Val=1e39\r\n", "минимум -40 и максимум 1e+39 не дают оси"},
      {"[MinRange]\r\nA1D1_Val=1e300\r\nA1D1_Auto=No\r\n", "минимальный диапазон 1e+300 непригоден"},
  };
  process.write({20, 21, 22});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    process.writeConfig("Scale.ini", c.scale);
    status.clear();
    open();
    window->redrawTick();
    const ChartAxis& left = chart().leftAxis();
    EXPECT_TRUE(std::isfinite(left.minimum) && std::isfinite(left.maximum));
    EXPECT_LT(left.minimum, 20);
    EXPECT_GT(left.maximum, 22);
    EXPECT_LT(left.maximum - left.minimum, 10) << "fitted to the values";
    ASSERT_EQ(status.lines().size(), 1);
    EXPECT_TRUE(status.lines()[0].startsWith(QStringLiteral("Шкала Ад1Д1 (Config/Scale.ini): "))) << status.lines()[0].toStdString();
    EXPECT_TRUE(status.lines()[0].contains(QString::fromUtf8(c.note))) << status.lines()[0].toStdString();
    const QImage picture = window->chartPicture();
    int green = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) green += (picture.pixel(x, y) & 0xFFFFFF) == 0x008000;
    EXPECT_GT(green, 50) << "the curve is drawn";
  }
  process.writeConfig("Scale.ini", "[Min]\r\nA1D1_Val=10\r\n[Max]\r\nA1D1_Val=30\r\n");
  status.clear();
  open();
  window->redrawTick();
  EXPECT_TRUE(status.lines().isEmpty()) << "a usable scale says nothing";
}

TEST_F(GraphWindowTest, TheHeaderLeavesThePlotFreeAndTheFocusAlone) {
  process.write({20, 21, 22});
  open();
  window->redrawTick();
  auto* header = window->findChild<QLineEdit*>(QStringLiteral("EditHeader1"));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_FALSE(header->hasFocus());  // no text cursor in the header until the user goes there

  view().grab();  // lays the plot out at the window's size
  const int screenTop = chart().plotRect().top();
  EXPECT_GT(view().mapTo(window.data(), QPoint(0, screenTop)).y(), header->geometry().bottom());

  // a picture draws the header as the chart's title, above the plot, with no room kept besides
  chart().title = {header->text()};
  const int room = chart().topRoom;
  chart().topRoom = 0;
  chart().toImage(view().size());
  const int expectedTop = chart().plotRect().top();
  chart().title = {QString()};
  chart().topRoom = room;
  window->chartPicture();
  EXPECT_EQ(chart().plotRect().top(), expectedTop);
  EXPECT_EQ(chart().topRoom, room);
  EXPECT_EQ(chart().title, QStringList{QString()});
}

}  // namespace

TEST_F(GraphWindowTest, TitleBarHasNoMinimiseButtonAndTheTimeAxisTitleIsRussianInBothLanguages) {
  process.write({20, 21, 22});
  setLangId(LangEnglish);
  open();
  window->redrawTick();
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Graphic"));
  EXPECT_TRUE(chart().bottomAxis().title.endsWith(QStringLiteral("Время"))) << chart().bottomAxis().title.toStdString();
}

TEST_F(GraphWindowTest, TheCopyButtonShowsACopyPictureNotTheSaveButtonsDisk) {
  open();
  auto* copy = window->findChild<QToolButton*>(QStringLiteral("BitBtnCopy"));
  ASSERT_TRUE(copy);
  const QImage shown = copy->icon().pixmap(16, 16).toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_NE(shown, window->style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16, 16).toImage());
  int inked = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) inked += qAlpha(shown.pixel(x, y)) > 0 && qGray(shown.pixel(x, y)) < 128;
  EXPECT_GT(inked, 10);  // something is drawn
}

// Save picture... writes the chart as it is copied (the header on top) in the format of the name
// chosen, PNG when the name has none, opens the next time in the same folder, and reports a
// place it cannot write to.
TEST_F(GraphWindowTest, SavePictureWritesTheChartAsCopiedInTheFormatChosen) {
  process.write({20, 21, 22});
  open();
  window->redrawTick();
  auto* save = window->findChild<QAction*>(QStringLiteral("ASavePicture"));
  ASSERT_TRUE(save);
  EXPECT_TRUE(window->findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions().contains(save));
  EXPECT_EQ(ShownMenuText(save->text()), QStringLiteral("Сохранить рисунок…"));

  const QString folder = process.dir.path() + QStringLiteral("/pictures");
  ASSERT_TRUE(QDir().mkpath(folder));
  files.queue(folder + QStringLiteral("/wall"));
  save->trigger();
  ASSERT_EQ(files.shown().size(), 1u);
  EXPECT_EQ(files.shown()[0].filters.mid(0, 3), QStringList({"PNG (*.png)", "SVG (*.svg)", "PDF (*.pdf)"}));
  EXPECT_TRUE(files.shown()[0].initialPath.endsWith(QStringLiteral("График Ад1Д1, Температура, °C.png")));
  const QImage saved(folder + QStringLiteral("/wall.png"));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window->chartPicture().convertToFormat(QImage::Format_RGB32));

  files.queue(folder + QStringLiteral("/wall.svg"));
  save->trigger();
  EXPECT_TRUE(files.shown()[1].initialPath.startsWith(QDir::toNativeSeparators(folder)));
  QFile svg(folder + QStringLiteral("/wall.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("<svg"));
  EXPECT_TRUE(prompter.texts().empty());

  files.queue(folder + QStringLiteral("/no such folder/wall.pdf"));
  save->trigger();
  ASSERT_EQ(prompter.texts().size(), 1u);
  EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("Не удается записать файл "))) << prompter.texts()[0].toStdString();
  files.queue({});  // cancelled: nothing written, nothing asked
  save->trigger();
  EXPECT_EQ(prompter.texts().size(), 1u);
}

// A language switch rewords an open window: its caption, commands, status bar and a header left
// as it was made; a header the user edited stays.
TEST_F(GraphWindowTest, ALanguageSwitchRewordsTheOpenWindow) {
  process.write({20, 21, 22});
  open();
  window->redrawTick();
  auto* header = window->findChild<QLineEdit*>(QStringLiteral("EditHeader1"));
  ASSERT_EQ(header->text(), QStringLiteral("График Ад1Д1, Температура, °C"));
  setLangId(LangEnglish);
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(window.data(), &change);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Graphic"));
  EXPECT_EQ(header->text(), QStringLiteral("Graphic Ad1D1, Temperature, °C"));
  EXPECT_EQ(window->panelText(0), QStringLiteral("Date: "));
  const std::pair<const char*, const char*> commands[] = {
      {"APrint", "Print"}, {"AClipboard", "Copy to clipboard"}, {"ASavePicture", "Save picture…"},
      {"APoints", "Show points"}, {"AMarks", "Show marks"}, {"AShowAlarmBounds", "Show Alarm Bounds"}};
  for (const auto& [name, text] : commands)
    EXPECT_EQ(ShownMenuText(window->findChild<QAction*>(QLatin1String(name))->text()), QString::fromUtf8(text)) << name;

  header->setText(QStringLiteral("Wall, north"));
  setLangId(LangRussian);
  QCoreApplication::sendEvent(window.data(), &change);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("График"));
  EXPECT_EQ(header->text(), QStringLiteral("Wall, north"));
}
