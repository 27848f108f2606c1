// The sensor names editor: the keys it writes, when it writes them, the captions that follow,
// the column width control, Enter, geometry, and one instance per settings dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "app/dialogs/SensorNamesDialog.h"
#include "app/AppTestSupport.h"
#include "app/dialogs/UnitsDialog.h"
#include "app/table/ProcessTableModel.h"
#include "app/main/StatusPanels.h"
#include "store/ProcessTable.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Adapter 5 (temperature, humidity) and adapter 10, stored as the byte 0x10 (temperature).
const char kNamesProcess[] =
    "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
    "StopTime=09:30:10\nStopDay=14\nStopMonth=5\nStopYear=2020\n"
    "Point=2\nPeriod=10 sec\nAdapter05=0,4,19\nAdapter16=0,4\n";

struct NamesEditor : ProgramWindowTest<> {
  QString aliasFile() const { return home.root() + "/Config/Alias.ini"; }
  void start(const QString& names = {}) {
    writeProcess(home.data(), "200514_0930", kNamesProcess, floatBytes({20.0f, 50.0f, 21.0f, 20.5f, 51.0f, 21.5f}));
    if (!names.isEmpty()) home.writeText(aliasFile(), "[Alias]\n" + names);
    window = home.start(prompter);
    window->refreshTick();
  }
  SensorNamesDialog* open() {
    window->action("itmAliasEdit")->trigger();
    return window->findChild<SensorNamesDialog*>("frmAliasEdit");
  }
  QLineEdit* field(SensorNamesDialog* d, int sensor) {
    return d->findChild<QLineEdit*>(QStringLiteral("EditGauge%1").arg(sensor));
  }
  QListWidget* adapters(SensorNamesDialog* d) { return d->findChild<QListWidget*>("ListBoxAdapter"); }
  void closeWithButton(SensorNamesDialog* d) {
    d->findChild<QPushButton*>("btnClose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Replaces a field's text as the user does.
  void type(QLineEdit* f, const QString& text) {
    f->selectAll();
    if (text.isEmpty())
      QTest::keyClick(f, Qt::Key_Backspace);
    else  // one key event carrying the whole text, as an input method sends Cyrillic
      QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, text, Qt::NoModifier);
  }
  QStringList captions() {
    QStringList out;
    for (int c = 2; c < window->grid()->tableModel()->columnCount(); ++c) out << window->table().cell(0, c);
    return out;
  }
  QString name(const char* key) const { return IniFile(aliasFile()).readString("Alias", key); }
};

}  // namespace

TEST(SensorNameKeys, DecimalAdapterNumbersAreTheKeysOfTheStoredBytes) {
  const std::tuple<int, int, const char*> cases[] = {
      {5, 2, "A5D2"}, {9, 8, "A9D8"}, {10, 1, "A10D1"}, {12, 3, "A12D3"}, {33, 8, "A33D8"}};
  for (const auto& [adapter, sensor, key] : cases) EXPECT_EQ(SensorNameKey(adapter, sensor), key);
  // The caption of the stored byte reads the same key.
  EXPECT_EQ(SensorNameKey(12, 3), ColumnKey(0x12, 2));
}

TEST_F(NamesEditor, ANameTypedAndClosedIsWrittenAndTheCaptionFollows) {
  start();
  EXPECT_EQ(captions(), QStringList({"Ад5Д1", "Ад5Д2", "Ад10Д1"}));
  SensorNamesDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "Редактирование названий датчиков");
  EXPECT_EQ(dialog->adapterShown(), 1);
  adapters(dialog)->setCurrentRow(4);
  EXPECT_EQ(dialog->adapterShown(), 5);
  type(field(dialog, 2), "Наружная");
  EXPECT_FALSE(QFileInfo::exists(aliasFile()));  // never while typing
  closeWithButton(dialog);

  EXPECT_EQ(name("A5D2"), "Наружная");
  EXPECT_EQ(name("A5D1"), "");  // every field of the adapter is written
  EXPECT_TRUE(IniFile(aliasFile()).hasKey("Alias", "A5D8"));
  window->refreshTick();
  EXPECT_EQ(captions(), QStringList({"Ад5Д1", "Наружная (Ад5Д2)", "Ад10Д1"}));
  window->setLanguage(LangEnglish);
  window->refreshTick();
  EXPECT_EQ(captions(), QStringList({"Ad5D1", "Наружная (Ad5D2)", "Ad10D1"}));
}

TEST_F(NamesEditor, AClearedNameFallsBackToTheBaseCaptionAndEnterCloses) {
  IniFile(home.settingsFile()).writeInteger("Alias", "Adapter", 5);
  start("A5D2=Наружная\n");
  EXPECT_EQ(captions()[1], "Наружная (Ад5Д2)");
  SensorNamesDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->adapterShown(), 5);
  EXPECT_EQ(adapters(dialog)->currentRow(), 4);
  QLineEdit* second = field(dialog, 2);
  EXPECT_EQ(second->text(), "Наружная");
  type(second, "");
  EXPECT_TRUE(dialog->isDirty());

  // A release of Enter whose press the dialog never saw does not close it.
  QTest::keyRelease(second, Qt::Key_Return);
  EXPECT_TRUE(window->isSettingsDialogOpen(SettingsDialog::SensorNames));
  QTest::keyClick(second, Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window->isSettingsDialogOpen(SettingsDialog::SensorNames));
  EXPECT_TRUE(IniFile(aliasFile()).hasKey("Alias", "A5D2"));
  EXPECT_EQ(name("A5D2"), "");
  window->refreshTick();
  EXPECT_EQ(captions()[1], "Ад5Д2");
}

TEST_F(NamesEditor, NamesOfAdapterTenShowForItsStoredByte) {
  start("A10D1=Подвал\n");
  EXPECT_EQ(captions()[2], "Подвал (Ад10Д1)");
  SensorNamesDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  adapters(dialog)->setCurrentRow(9);
  EXPECT_EQ(field(dialog, 1)->text(), "Подвал");
}

TEST_F(NamesEditor, NamesAreWrittenOnAdapterSwitchOnlyWhenEdited) {
  start();
  SensorNamesDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  adapters(dialog)->setCurrentRow(2);
  adapters(dialog)->setCurrentRow(3);  // from adapter 3 to 4 without an edit
  EXPECT_FALSE(QFileInfo::exists(aliasFile()));
  type(field(dialog, 8), "Крыша");
  adapters(dialog)->setCurrentRow(4);  // the edit of adapter 4 is saved, adapter 5 loaded
  EXPECT_EQ(name("A4D8"), "Крыша");
  EXPECT_EQ(field(dialog, 8)->text(), "");
  EXPECT_FALSE(dialog->isDirty());
  adapters(dialog)->setCurrentRow(3);
  EXPECT_EQ(field(dialog, 8)->text(), "Крыша");
}

TEST_F(NamesEditor, TheWidthControlWritesColWidthAtOnce) {
  start();
  // A narrow table: data columns at the minimum, which never clips the unit row's longest word
  // (the last pixel is the grid line).
  const int unitWord = window->grid()->unitWordWidth();
  for (int c = 2; c < window->grid()->tableModel()->columnCount(); ++c)
    ASSERT_EQ(window->grid()->columnWidth(c), std::max(65, unitWord) - 1);
  SensorNamesDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  auto* bar = dialog->findChild<QScrollBar*>("ScrollBarWidth");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->minimum(), 30);
  EXPECT_EQ(bar->maximum(), 150);
  EXPECT_EQ(bar->value(), 65);
  EXPECT_FALSE(IniFile(home.settingsFile()).hasKey("Config", "ColWidth"));  // opening writes nothing

  bar->setValue(40);
  EXPECT_EQ(home.setting("Config", "ColWidth"), "40");
  EXPECT_EQ(dialog->findChild<QLabel*>("LabelWidthValue")->text(), "40");
  EXPECT_EQ(window->minColumnWidth(), 40);
  closeWithButton(dialog);
  window->refreshTick();
  for (int c = 2; c < window->grid()->tableModel()->columnCount(); ++c)
    EXPECT_EQ(window->grid()->columnWidth(c), std::max(40, unitWord) - 1);

  // The next start takes it, and the control shows it.
  window.reset();
  window = home.start(prompter);
  dialog = open();
  EXPECT_EQ(dialog->findChild<QScrollBar*>("ScrollBarWidth")->value(), 40);
}

TEST_F(NamesEditor, CaptionsGeometryAndClosingWithTheMainWindow) {
  IniFile settings(home.settingsFile());
  settings.writeInteger("Alias", "Width", 1000);
  settings.writeString("Alias", "Left", "-20");
  start();
  window->setLanguage(LangEnglish);
  SensorNamesDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Gauge names edit");
  EXPECT_EQ(adapters(dialog)->count(), 33);
  EXPECT_EQ(adapters(dialog)->item(32)->text(), "Module 33");
  EXPECT_EQ(dialog->findChild<QLabel*>("LabelGauge8")->text(), "Gauge №8");
  EXPECT_EQ(dialog->findChild<QLabel*>("LabelCellWidth")->text(), "Table cell width");
  EXPECT_EQ(dialog->findChild<QPushButton*>("btnClose")->text(), "Close");
  EXPECT_EQ(dialog->width(), 450);
  EXPECT_EQ(dialog->height(), 390);
  EXPECT_EQ(dialog->x(), 0);
  EXPECT_EQ(dialog->y(), (QGuiApplication::primaryScreen()->geometry().height() - 390) / 2);
  // Name fields end 5 pixels before the right edge, whatever the width.
  for (int width : {450, 345}) {
    dialog->resize(width, 390);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(field(dialog, 1)->geometry().right() + 1, dialog->width() - 5) << width;
  }
  dialog->resize(400, 390);
  dialog->move(30, 60);
  type(field(dialog, 3), "Пол");

  // Closing the program closes the editor as the user would: names and geometry are kept.
  window->close();
  EXPECT_EQ(name("A1D3"), "Пол");
  EXPECT_EQ(home.setting("Alias", "Width"), "400");
  EXPECT_EQ(home.setting("Alias", "Left"), "30");
  EXPECT_EQ(home.setting("Alias", "Top"), "60");
}

TEST_F(NamesEditor, ASecondOpenOfASettingsDialogFocusesTheFirst) {
  start();
  window->show();
  for (const char* command : {"itmAliasEdit", "itmDimensions"}) {
    window->action(command)->trigger();
    QWidget* first = window->findChild<QWidget*>(command == QLatin1String("itmAliasEdit") ? "frmAliasEdit"
                                                                                           : "frmDimensions");
    ASSERT_NE(first, nullptr);
    window->showStatus("другое");
    QApplication::setActiveWindow(window.get());
    window->action(command)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->findChildren<SensorNamesDialog*>().size() + window->findChildren<UnitsDialog*>().size(),
              command == QLatin1String("itmAliasEdit") ? 1 : 2);
    EXPECT_EQ(QApplication::activeWindow(), first) << command;
    EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "другое");
  }
}

TEST_F(NamesEditor, AnUnwritableNamesFileIsReportedAndTheNamesStayDirty) {
  start();
  QDir().mkpath(aliasFile());  // a folder where the file should be
  SensorNamesDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  type(field(dialog, 1), "Стена");
  adapters(dialog)->setCurrentRow(1);
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts().front(), "Не удается записать файл " + QDir::toNativeSeparators(aliasFile()));
  // The typed name stays on screen, on its adapter.
  EXPECT_TRUE(dialog->isDirty());
  EXPECT_EQ(dialog->adapterShown(), 1);
  EXPECT_EQ(adapters(dialog)->currentRow(), 0);
  EXPECT_EQ(field(dialog, 1)->text(), "Стена");
}
