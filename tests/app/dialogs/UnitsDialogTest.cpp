// The units of measurement dialog: what it shows for the stored units, what every choice
// stores and changes in the table, its captions, size and place.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "app/AppTestSupport.h"
#include "app/dialogs/UnitsDialog.h"
#include "app/table/ProcessTableModel.h"
#include "app/main/StatusPanels.h"
#include "store/ProcessTable.h"
#include "model/UnitSettingsFile.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Adapter 1: temperature (code 4), barometric pressure (130), displacement (40), inclination
// (57); stored as degC, Pa, mm and arc minutes.
const char kUnitsProcess[] =
    "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
    "StopTime=09:30:10\nStopDay=14\nStopMonth=5\nStopYear=2020\n"
    "Point=2\nPeriod=10 sec\nAdapter01=0,4,130,40,57\n";

// Holds what one test needs: its own program folder, a prompter that collects the messages shown,
// and the main window. The window stays null until start() is called, so a test can write settings
// into the folder first.
struct UnitsDialogTest : ::testing::Test {
  ProgramFolder home;
  ScriptedPrompter prompter;
  std::unique_ptr<dalvo::MainWindow> window;

  // The window goes first, while the folder and the prompter given to it still exist. Only then is
  // the process-wide state reset, so nothing carries over into the next test.
  void TearDown() override {
    window.reset();
    resetProcessWideState();
  }
  QString dimensionsFile() const { return home.root() + "/Config/Dimensions.ini"; }
  // Writes the process and the units file before the window is made, because the stored units are
  // read at start-up. With empty units no Dimensions.ini is created and the defaults apply.
  void start(const QString& units = {}) {
    // Four values for each of the two points, in the order of the codes in Adapter01: 20 degC,
    // 101325 Pa, 25.4 mm, 90 arc minutes, then the second point.
    writeProcess(home.data(), "200514_0930", kUnitsProcess, floatBytes({20.0f, 101325.0f, 25.4f, 90.0f,  //
                                                                        21.0f, 100000.0f, 50.8f, 30.0f}));
    if (!units.isEmpty()) home.writeText(dimensionsFile(), "[Dimensions]\n" + units);
    window = home.start(prompter);
    window->refreshTick();
  }
  // Returns null when no dialog of that name and type is found under the main window, so callers
  // assert before using it.
  UnitsDialog* open() {
    window->action("itmDimensions")->trigger();
    return window->findChild<UnitsDialog*>("frmDimensions");
  }
  // Row 1 holds the units and row 2 the first point. The sensors start at column 2: temperature 2,
  // pressure 3, displacement 4.
  QString cell(int row, int column) { return window->table().cell(row, column); }
  // Opens the file anew on each call, so it reports what is on disk at that moment and not what
  // the dialog shows.
  QString stored(const char* key) const { return IniFile(dimensionsFile()).readString("Dimensions", key); }
  QSize screen() const { return QGuiApplication::primaryScreen()->geometry().size(); }
};

}  // namespace

// The dialog's own reading of the units file, which is not the start-up one.
TEST(UnitsDialogRules, FirstLettersDecideTheButtonShown) {
  struct Case {
    UnitFamily family;
    const char* stored;
    int shown;
  };
  // Case matters: "F" shows button 2 but "f" falls back to 1. Millibars need the exact word:
  // "mbar" gives 3, while "mbarr" and "m" count as mmHg, 5. Text that matches nothing gets the
  // family's fallback, such as 2 for an empty pressure and 3 for "degree".
  const Case cases[] = {
      {UnitFamily::Temperature, "F", 2},     {UnitFamily::Temperature, "Fahr", 2},
      {UnitFamily::Temperature, "f", 1},     {UnitFamily::Temperature, "C", 1},
      {UnitFamily::Pressure, "mbar", 3},     {UnitFamily::Pressure, "mbarr", 5},
      {UnitFamily::Pressure, "mmHg", 5},     {UnitFamily::Pressure, "m", 5},
      {UnitFamily::Pressure, "Pa", 1},       {UnitFamily::Pressure, "Pascal", 1},
      {UnitFamily::Pressure, "kPa", 4},      {UnitFamily::Pressure, "hPa", 2},
      {UnitFamily::Pressure, "HPA", 2},      {UnitFamily::Pressure, "", 2},
      {UnitFamily::Length, "Inch", 2},       {UnitFamily::Length, "I", 2},
      {UnitFamily::Length, "inch", 1},       {UnitFamily::Length, "mm", 1},
      {UnitFamily::Angle, "Degree", 1},      {UnitFamily::Angle, "De", 1},
      {UnitFamily::Angle, "Minutes", 2},     {UnitFamily::Angle, "M", 2},
      {UnitFamily::Angle, "D-M-S", 3},       {UnitFamily::Angle, "degree", 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShownUnitSetting(c.family, QString::fromLatin1(c.stored)), c.shown) << c.stored;
}

TEST_F(UnitsDialogTest, MillibarsStoredOpenWithMillibarsAndTwoDecimals) {
  start("AirPressure=mbar\n");
  // 101325 Pa / 100 = 1013.25 mbar, written with the Russian decimal comma.
  EXPECT_EQ(cell(2, 3), "1013,25");
  EXPECT_TRUE(cell(1, 3).endsWith("мбар")) << cell(1, 3).toStdString();
  UnitsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // A millibar equals a hectopascal, so the cell value alone could not tell setting 3 from setting
  // 2.
  EXPECT_TRUE(dialog->button(UnitFamily::Pressure, 3)->isChecked());
  // The rest take the start-up defaults: degC, mm, degrees.
  EXPECT_TRUE(dialog->button(UnitFamily::Temperature, 1)->isChecked());
  EXPECT_TRUE(dialog->button(UnitFamily::Length, 1)->isChecked());
  EXPECT_TRUE(dialog->button(UnitFamily::Angle, 1)->isChecked());
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "Редактирование единиц измерений");
  // Opening stores nothing.
  EXPECT_EQ(readBytes(dimensionsFile()), toCp1251("[Dimensions]\r\nAirPressure=mbar\r\n"));
}

TEST_F(UnitsDialogTest, InchesTurnTheDisplacementColumnIntoInches) {
  start();
  EXPECT_TRUE(cell(1, 4).endsWith("мм")) << cell(1, 4).toStdString();
  const QString millimetres = cell(2, 4);
  UnitsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // Registered before the click, since the event has to be there when the choice signals it.
  const RefreshEventPtr graph = window->registerRefreshEvent();  // an open graph window

  // A mouse click is aimed at a position, so the dialog has to be on screen and laid out first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QRadioButton* inches = dialog->button(UnitFamily::Length, 2);
  // Without a position the click would go to the middle of the widget, which may lie to the right
  // of the caption, where a radio button need not react.
  QTest::mouseClick(inches, Qt::LeftButton, {}, QPoint(8, inches->height() / 2));  // on its circle
  EXPECT_EQ(stored("Length"), "Inch");
  EXPECT_EQ(window->textContext().units.length, 2);
  EXPECT_TRUE(graph->isSet());
  window->refreshTick();
  EXPECT_TRUE(cell(1, 4).endsWith("дюйм")) << cell(1, 4).toStdString();
  EXPECT_NE(cell(2, 4), millimetres);
  // 25.4 mm / 25.4 = 1.00 inch. Only the first four characters are compared, which leaves the
  // number of further decimals open.
  EXPECT_EQ(cell(2, 4).left(4), "1,00");

  window->setLanguage(LangEnglish);
  window->refreshTick();
  EXPECT_TRUE(cell(1, 4).endsWith("inch")) << cell(1, 4).toStdString();
  window->unregisterRefreshEvent(graph);
}

TEST_F(UnitsDialogTest, EveryChoiceIsStoredAndAppliedAtOnce) {
  start();
  UnitsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  struct Case {
    UnitFamily family;
    int setting;
    const char* key;
    const char* stored;
  };
  // For temperature, length and angle the default, setting 1, is clicked after another unit, so
  // that this click too has to move the check mark.
  const Case cases[] = {
      {UnitFamily::Temperature, 2, "Temperature", "F"}, {UnitFamily::Temperature, 1, "Temperature", "C"},
      {UnitFamily::Pressure, 1, "AirPressure", "Pa"},   {UnitFamily::Pressure, 2, "AirPressure", "hPa"},
      {UnitFamily::Pressure, 3, "AirPressure", "mbar"}, {UnitFamily::Pressure, 4, "AirPressure", "kPa"},
      {UnitFamily::Pressure, 5, "AirPressure", "mmHg"}, {UnitFamily::Length, 2, "Length", "Inch"},
      {UnitFamily::Length, 1, "Length", "mm"},          {UnitFamily::Angle, 2, "Inclination", "Minutes"},
      {UnitFamily::Angle, 3, "Inclination", "D-M-S"},   {UnitFamily::Angle, 1, "Inclination", "Degree"},
  };
  for (const Case& c : cases) {
    QRadioButton* rb = dialog->button(c.family, c.setting);
    ASSERT_NE(rb, nullptr) << c.stored;
    rb->click();
    EXPECT_TRUE(rb->isChecked());
    EXPECT_EQ(stored(c.key), c.stored);
    // Checks the units the running window uses, without a refresh tick in between: the choice must
    // take effect with the click.
    EXPECT_EQ(UnitSettingOf(window->textContext().units, c.family), c.setting) << c.stored;
    // The start-up reading of what was stored gives the same unit.
    EXPECT_EQ(UnitSettingOf(ReadUnitSettings(dimensionsFile()), c.family), c.setting) << c.stored;
  }
  // The table is refilled from scratch in the units of the moment.
  dialog->button(UnitFamily::Temperature, 2)->click();
  window->refreshTick();
  // 20 degC * 9 / 5 + 32 = 68 degF.
  EXPECT_EQ(cell(2, 2), "68,00");
  // A failed write would have been reported through the prompter, so an empty list means no choice
  // met one.
  EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(UnitsDialogTest, CaptionsLayoutAndPlace) {
  // The position is stored before the window and the dialog exist, so that opening the dialog
  // finds these values.
  IniFile(home.settingsFile()).writeString("Dimensions", "Left", "abc");
  IniFile(home.settingsFile()).writeString("Dimensions", "Top", "5000");
  start();
  window->setLanguage(LangEnglish);
  UnitsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Units of Measurement");
  EXPECT_EQ(dialog->findChild<QGroupBox*>("GroupBoxPressure")->title(), "Air Pressure");
  EXPECT_EQ(dialog->button(UnitFamily::Temperature, 2)->text(), "Fahrenheit Degrees (°F)");
  EXPECT_EQ(dialog->button(UnitFamily::Pressure, 5)->text(), "Millimeters of Mercury");
  EXPECT_EQ(dialog->button(UnitFamily::Angle, 3)->text(), "Degrees-Minutes-Seconds");
  EXPECT_EQ(dialog->findChild<QPushButton*>("btnClose")->text(), "Close");

  // Pressure from the top: hPa, mbar, Pa, kPa, mmHg; inclination: minutes, degrees, d-m-s.
  auto y = [&](UnitFamily f, int s) { return dialog->button(f, s)->y(); };
  // The setting numbers do not follow the order on screen, so positions are compared. y() is
  // relative to the parent widget, hence only buttons of one family are set against each other.
  EXPECT_LT(y(UnitFamily::Pressure, 2), y(UnitFamily::Pressure, 3));
  EXPECT_LT(y(UnitFamily::Pressure, 3), y(UnitFamily::Pressure, 1));
  EXPECT_LT(y(UnitFamily::Pressure, 1), y(UnitFamily::Pressure, 4));
  EXPECT_LT(y(UnitFamily::Pressure, 4), y(UnitFamily::Pressure, 5));
  EXPECT_LT(y(UnitFamily::Angle, 2), y(UnitFamily::Angle, 1));
  EXPECT_LT(y(UnitFamily::Angle, 1), y(UnitFamily::Angle, 3));
  // Two columns with equal outer margins, the close button 10 pixels above the bottom, no resizing.
  const QRect temperature = dialog->findChild<QGroupBox*>("GroupBoxTemperature")->geometry();
  const QRect length = dialog->findChild<QGroupBox*>("GroupBoxLength")->geometry();
  const QRect pressure = dialog->findChild<QGroupBox*>("GroupBoxPressure")->geometry();
  EXPECT_GT(length.left(), temperature.right());
  EXPECT_LT(temperature.bottom(), pressure.top());
  // The right margin must equal the left one. With a left margin of 10 and a right box from 200
  // that is 190 wide, the width has to be 10 + 200 + 190 = 400.
  EXPECT_EQ(dialog->width(), temperature.left() + length.left() + length.width());
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the button's lower
  // edge before the margin of 10.
  EXPECT_EQ(dialog->height(), dialog->findChild<QPushButton*>("btnClose")->geometry().bottom() + 1 + 10);
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());

  // Left "abc" centres, a top beyond the screen keeps 25 pixels above its bottom.
  EXPECT_EQ(dialog->x(), (screen().width() - dialog->width()) / 2);
  // On a screen 1080 high a dialog 400 high would stand at 1080 - 400 - 25 = 655.
  EXPECT_EQ(dialog->y(), screen().height() - dialog->height() - 25);
  dialog->move(40, 50);
  dialog->findChild<QPushButton*>("btnClose")->click();
  // No event loop runs here to carry out deferred deletions, so they are delivered by hand. The
  // dialog pointer must not be used after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window->isSettingsDialogOpen(SettingsDialog::Units));
  // Closing replaces the unusable "abc" and 5000 with the place the dialog was moved to.
  EXPECT_EQ(home.setting("Dimensions", "Left"), "40");
  EXPECT_EQ(home.setting("Dimensions", "Top"), "50");
}

TEST_F(UnitsDialogTest, AnUnwritableUnitsFileIsReportedOnceAndTheChoiceStillApplies) {
  start();
  // Opening a folder for writing as a file fails, so every store below fails too. It is made after
  // start(), which leaves the start-up reading undisturbed.
  QDir().mkpath(dimensionsFile());  // a folder where the file should be
  UnitsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  dialog->button(UnitFamily::Temperature, 2)->click();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QRadioButton* inches = dialog->button(UnitFamily::Length, 2);
  QTest::mouseClick(inches, Qt::LeftButton, {}, QPoint(8, inches->height() / 2));  // on its circle
  // Both units are in use although neither could be stored.
  EXPECT_EQ(window->textContext().units.temperature, 2);
  EXPECT_EQ(window->textContext().units.length, 2);
  // Two choices failed to be written but one message was shown, so the second failure stayed
  // silent. The assertion also guards front(), which needs a non-empty list.
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts().front(), "Не удается записать файл " + QDir::toNativeSeparators(dimensionsFile()));
}
