/*
 * Drives the alarm limits dialog through its own widgets and checks what reaches the alarm file
 * and the settings file of a temporary program folder. A test first writes the files it needs,
 * then opens the dialog through the fixture, whose callbacks supply a fixed process layout and the
 * text context and count the closings. Typed limits are looked for in the file after another
 * adapter is chosen or the dialog is closed, because a page is written as a whole at those
 * moments. Widgets are found by object name, so those names are part of what the tests rely on.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "alarms/AlarmTestSupport.h"
#include "alarms/ui/BoundsDialog.h"
#include "app/AppTestSupport.h"
#include "platform/IniFile.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Adapter 1 of the loaded process: a temperature (4), a humidity (19), nothing more.
ProcessLayout loadedProcess() {
  ProcessLayout layout;
  layout.point = 10;
  layout.adapters[0].number = 0x01;
  // Slots 0 and 1 become rows 1 and 2 of the page for adapter 1. The other slots keep their
  // default, and the tests expect "-" as the type of such a row.
  layout.adapters[0].codes[0] = 4;
  layout.adapters[0].codes[1] = 19;
  return layout;
}

struct BoundDialog : ::testing::Test {
  AlarmTextDefaults texts;
  // Declared before paths, which is initialised from its root. Its constructor also creates the
  // QApplication that must exist before any widget.
  ProgramFolder folder;
  ProgramPaths paths{folder.root()};
  ScriptedPrompter prompter;
  int closedCalls = 0;
  TextContext text;  // the main window's

  std::unique_ptr<BoundsDialog> open() {
    BoundsDialog::Hooks hooks;
    // The callbacks capture the fixture, so a dialog must not outlive the test body. A test that
    // needs other units or another language changes text before calling open().
    hooks.loadedLayout = [] { return loadedProcess(); };
    hooks.textContext = [this] { return text; };
    hooks.closed = [this] { ++closedCalls; };
    auto dialog = std::make_unique<BoundsDialog>(paths, prompter, std::move(hooks));
    dialog->show();
    return dialog;
  }
  void limits(const char* text) { writeIniText(paths.alarmFile(), QString::fromUtf8(text)); }
  QString stored(const char* section, const char* key) {
    return IniFile(paths.alarmFile()).readString(QString::fromLatin1(section), QString::fromLatin1(key), "<none>");
  }
  template <typename T>
  static T* child(QWidget& dialog, const char* name) {
    T* w = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no " << name;
    return w;
  }
  static void type(QLineEdit* edit, const QString& text) {
    // Selecting everything lets the first key replace the old text, including the "-" placeholder.
    // Real key events are sent because setText() would bypass the handling of single keys, such as
    // the full stop turned into a comma.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  static void chooseAdapter(BoundsDialog& dialog, int n) {
    // Adapters count from 1 and list rows from 0, so adapter 33 is row 32.
    dialog.findChild<QListWidget*>("ListBox1")->setCurrentRow(n - 1);
  }
};

}  // namespace

TEST_F(BoundDialog, TypedLimitsSwitchTheirBoxAndReachTheFileWhenThePageIsLeft) {
  auto dialog = open();
  QLineEdit* min1 = child<QLineEdit>(*dialog, "EditMin1");
  QLineEdit* max1 = child<QLineEdit>(*dialog, "EditMax1");
  QCheckBox* cbMin1 = child<QCheckBox>(*dialog, "cbMin1");
  QCheckBox* cbMax1 = child<QCheckBox>(*dialog, "cbMax1");
  EXPECT_EQ(min1->text(), "-");

  type(max1, "12");
  EXPECT_TRUE(cbMax1->isChecked());
  // The box is switched on by hand while the field still shows "-", so that the text typed next
  // has a set box to clear.
  cbMin1->click();
  ASSERT_TRUE(cbMin1->isChecked());
  type(min1, "abc");
  EXPECT_FALSE(cbMin1->isChecked());
  EXPECT_EQ(min1->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(stored("Max", "A1D1_Val"), "<none>") << "nothing is written field by field";

  // Leaving adapter 1 writes its page. The text that is no number is stored as an empty value with
  // its switch at "No", and row 2, never touched, gets its "No" as well.
  chooseAdapter(*dialog, 2);
  EXPECT_EQ(stored("Max", "A1D1_Val"), "12");
  EXPECT_EQ(stored("Max", "A1D1_On"), "Yes");
  EXPECT_EQ(stored("Min", "A1D1_Val"), "");
  EXPECT_EQ(stored("Min", "A1D1_On"), "No");
  EXPECT_EQ(stored("Min", "A1D2_On"), "No");

  // A full stop typed in any limit field becomes a comma.
  QLineEdit* max5 = child<QLineEdit>(*dialog, "EditMax5");
  type(max5, "-3.25");
  EXPECT_EQ(max5->text(), "-3,25");
  EXPECT_TRUE(child<QCheckBox>(*dialog, "cbMax5")->isChecked());
  dialog->close();
  // The key is built from adapter and row: adapter 2, row 5 gives A2D5.
  EXPECT_EQ(stored("Max", "A2D5_Val"), "-3,25");
  EXPECT_EQ(stored("Max", "A2D5_On"), "Yes");
  EXPECT_EQ(closedCalls, 1);
}

TEST_F(BoundDialog, ViewingPagesWritesNothing) {
  limits("[Min]\nA1D1_Val=25,5\nA1D1_On=Y\n");
  // Comparing raw bytes also catches a rewrite that keeps the meaning, such as the stored "Y"
  // becoming "Yes".
  const QByteArray before = readBytes(paths.alarmFile());
  auto dialog = open();
  for (int n : {2, 33, 1}) chooseAdapter(*dialog, n);
  dialog->close();
  EXPECT_EQ(readBytes(paths.alarmFile()), before);
}

TEST_F(BoundDialog, StoredLimitsShowEveryDecimalAndAnUntouchedFieldKeepsItsText) {
  // Three stored forms: a number with a trailing zero, a negative number that is switched off, and
  // a text that is no number but is switched on.
  limits("[Min]\nA1D1_Val=25,50\nA1D1_On=Y\nA1D2_Val=-0,7\nA1D2_On=No\nA1D3_Val=abc\nA1D3_On=Yes\n");
  auto dialog = open();
  EXPECT_EQ(child<QLineEdit>(*dialog, "EditMin1")->text(), "25,5");
  EXPECT_TRUE(child<QCheckBox>(*dialog, "cbMin1")->isChecked()) << "a leading Y shows the switch on";
  EXPECT_EQ(child<QLineEdit>(*dialog, "EditMin2")->text(), "-0,7");
  EXPECT_EQ(child<QLineEdit>(*dialog, "EditMin3")->text(), "-");
  // The "-" placeholder is no number and shows red; a stored number does not.
  for (const char* name : {"EditMin3", "EditMax1"})
    EXPECT_EQ(child<QLineEdit>(*dialog, name)->palette().color(QPalette::Text), QColor(Qt::red)) << name;
  EXPECT_NE(child<QLineEdit>(*dialog, "EditMin1")->palette().color(QPalette::Text), QColor(Qt::red));
  // One edit elsewhere on the page causes the whole page to be written. Sensor 1 then keeps
  // "25,50" although the field shows "25,5", its switch "Y" is written out as "Yes", and the "abc"
  // of sensor 3 becomes empty.
  type(child<QLineEdit>(*dialog, "EditMax8"), "40");
  dialog->close();
  EXPECT_EQ(stored("Min", "A1D1_Val"), "25,50");
  EXPECT_EQ(stored("Min", "A1D1_On"), "Yes");
  EXPECT_EQ(stored("Min", "A1D2_Val"), "-0,7");
  EXPECT_EQ(stored("Min", "A1D3_Val"), "");
  EXPECT_EQ(stored("Max", "A1D8_Val"), "40");
}

TEST_F(BoundDialog, LimitsShowAndAreTypedInTheDisplayUnitOfTheLoadedSensor) {
  text.units = {2, 1, 1, 1};  // degrees Fahrenheit
  limits("[Max]\nA1D1_Val=100\nA1D1_On=Yes\nA1D2_Val=100\nA1D2_On=Yes\nA2D1_Val=100\nA2D1_On=Yes\n");
  auto dialog = open();
  // The file holds Celsius: 100 * 9 / 5 + 32 = 212.
  EXPECT_EQ(child<QLineEdit>(*dialog, "EditMax1")->text(), "212");
  EXPECT_EQ(child<QLineEdit>(*dialog, "EditMax2")->text(), "100") << "humidity has no other unit";
  EXPECT_TRUE(child<QLineEdit>(*dialog, "Edit1")->text().startsWith(QString::fromUtf8("Температура: ")));
  EXPECT_EQ(child<QLineEdit>(*dialog, "Edit3")->text(), "-");
  // Converted back when the page is stored: 32 gives 0, and (77,9 - 32) * 5 / 9 gives 25,5.
  type(child<QLineEdit>(*dialog, "EditMin1"), "32");
  type(child<QLineEdit>(*dialog, "EditMax1"), "77,9");

  chooseAdapter(*dialog, 2);  // not in the loaded process: types "-", limits as stored
  EXPECT_EQ(stored("Min", "A1D1_Val"), "0");
  EXPECT_EQ(stored("Max", "A1D1_Val"), "25,5");
  EXPECT_EQ(stored("Max", "A1D2_Val"), "100");
  // The temporary string lives until the end of the full expression, so the pointer from c_str()
  // stays valid during the lookup.
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(child<QLineEdit>(*dialog, ("Edit" + std::to_string(k)).c_str())->text(), "-");
  EXPECT_EQ(child<QLineEdit>(*dialog, "EditMax1")->text(), "100");
}

TEST_F(BoundDialog, OpensAtItsStoredPlaceAndAdapterAndStoresThemWhenClosed) {
  folder.writeSettings(QStringLiteral("[BoundAlarm]\nLeft=5\nTop=7\nAdapter=40\n"));
  auto dialog = open();
  EXPECT_EQ(dialog->adapterNo(), 1) << "an adapter beyond 33 opens the first";
  EXPECT_EQ(dialog->pos(), QPoint(5, 7));
  chooseAdapter(*dialog, 33);
  EXPECT_EQ(dialog->adapterNo(), 33);
  dialog->move(50, 60);
  dialog->close();
  EXPECT_EQ(folder.setting("BoundAlarm", "Adapter"), "33");
  EXPECT_EQ(folder.setting("BoundAlarm", "Left"), "50");
  EXPECT_EQ(folder.setting("BoundAlarm", "Top"), "60");
  // The new dialog is built before the assignment destroys the old one, so it depends on close()
  // having stored the place and adapter already.
  dialog = open();
  EXPECT_EQ(dialog->adapterNo(), 33);
  EXPECT_EQ(dialog->findChild<QListWidget*>("ListBox1")->currentRow(), 32);
}

TEST_F(BoundDialog, ReleasingEnterClosesAndSaves) {
  auto dialog = open();
  QLineEdit* max3 = child<QLineEdit>(*dialog, "EditMax3");
  type(max3, "7");
  // A release without its press must leave the dialog open; otherwise the Enter that opened it
  // from another window could close it at once.
  QTest::keyRelease(max3, Qt::Key_Return);  // an Enter pressed elsewhere
  EXPECT_TRUE(dialog->isVisible());
  // keyClick sends press and release to the same field, and this pair closes the dialog and stores
  // the 7.
  QTest::keyClick(max3, Qt::Key_Return);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(stored("Max", "A1D3_Val"), "7");
}

TEST_F(BoundDialog, EveryTextInBothLanguages) {
  struct Case {
    int lang;
    const char* caption;
    const char* module;
    const char* types;
    const char* min;
    const char* max;
    const char* gauge;
    const char* close;
  };
  const Case cases[] = {
      {LangRussian, "Настройка границ и предупреждений", "Модуль 33", "Тип датчика, диапазон значений",
       "Минимальное значение", "Максимальное значение", "Датчик №8", "Закрыть"},
      {LangEnglish, "Setting Boundaries and Alarm", "Module 33", "Sensor type, range of values", "Minimum value",
       "Maximum value", "Gauge №8", "Close"},
  };
  for (const Case& c : cases) {
    // The language is set in both places the dialog can get it from: the process-wide id and the
    // context returned by the hook.
    setLangId(c.lang);
    text.language = c.lang;
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
    // The last row and the last gauge label are checked because their numbers, 33 and 8, show that
    // the numbering runs to the end.
    EXPECT_EQ(dialog->findChild<QListWidget*>("ListBox1")->item(32)->text(), QString::fromUtf8(c.module));
    EXPECT_EQ(child<QGroupBox>(*dialog, "GroupBox1")->title(), QString::fromUtf8(c.types));
    EXPECT_EQ(child<QGroupBox>(*dialog, "GroupBox2")->title(), QString::fromUtf8(c.min));
    EXPECT_EQ(child<QGroupBox>(*dialog, "GroupBox3")->title(), QString::fromUtf8(c.max));
    EXPECT_EQ(child<QLabel>(*dialog, "Label8")->text(), QString::fromUtf8(c.gauge));
    EXPECT_EQ(child<QPushButton>(*dialog, "ButtonClose")->text(), QString::fromUtf8(c.close));
  }
}

TEST_F(BoundDialog, TheUsersSensorNameIsTheHintOfItsRow) {
  folder.writeText(paths.aliasFile(), QStringLiteral("[Alias]\nA1D2=Стена\n"));
  auto dialog = open();
  // The alias key A1D2 belongs to row 2 of adapter 1, so the four widgets of that row share the
  // hint, while row 1, without an alias, has none.
  for (const char* name : {"Label2", "Edit2", "EditMin2", "EditMax2"})
    EXPECT_EQ(child<QWidget>(*dialog, name)->toolTip(), QStringLiteral("Стена")) << name;
  EXPECT_EQ(child<QWidget>(*dialog, "EditMin1")->toolTip(), QString());
}
