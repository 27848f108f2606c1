/*
 * Drives a live ScaleDialog with simulated keys and list selections, then checks its widgets and
 * the ini files it leaves behind. A test prepares the layout and files it needs, calls open(),
 * types into the edits and reads the stored scale back through scaleValue(). The order matters
 * where the first display is checked, since the module number and stored values must already be in
 * place. Each test works in its own temporary directory, while the language is shared by the whole
 * program and is put back to Russian at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include "graphs/ui/ScaleDialog.h"
#include "model/Language.h"
#include "model/Measurement.h"
#include "model/ProgramPaths.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "support/TempDir.h"
#include "graphs/chart/ChartTestSupport.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

struct ScaleDialogTest : ::testing::Test {
  TempDir dir;
  ProgramPaths paths{dir.path()};
  ScriptedPrompter prompter;
  ProcessLayout layout;
  QPointer<ScaleDialog> dialog;
  int closedCalls = 0;

  static void SetUpTestSuite() { ensureGuiApplication(); }
  void SetUp() override { QDir().mkpath(paths.configDir()); }
  void TearDown() override {
    // The dialog was handed fixture members and a callback that captures this, so it goes before
    // they do. If it has already deleted itself, the QPointer is null and the delete does nothing.
    delete dialog.data();
    setLangId(LangRussian);
  }
  ScaleDialog& open() {
    // The language is sampled here, so a test must set it before calling open().
    dialog = new ScaleDialog(paths, layout, TextContext{langId(), {}, {}}, prompter, [this] { ++closedCalls; });
    dialog->show();
    return *dialog;
  }
  QLineEdit* edit(const QString& name) { return dialog->findChild<QLineEdit*>(name); }
  QCheckBox* box(const QString& name) { return dialog->findChild<QCheckBox*>(name); }
  void type(const QString& name, const QString& text) {
    QLineEdit* e = edit(name);
    e->setFocus();
    // With everything selected, the first key replaces the old text; the keys then reach the edit
    // one character at a time, as from a user.
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  bool red(const QString& name) { return edit(name)->palette().color(QPalette::Text) == QColor(Qt::red); }
  // Opens the file anew on each call, so it sees what is on disk. The default "absent" tells a key
  // that was not written from one stored with an empty value.
  QString scaleValue(const char* section, const char* key) {
    return IniFile(paths.scaleFile()).readString(QLatin1String(section), QLatin1String(key), QStringLiteral("absent"));
  }
};

TEST_F(ScaleDialogTest, FirstUseShowsDefaultsAndClosingUntouchedWritesNoScale) {
  open();
  for (int k = 1; k <= 8; ++k) {
    const QString n = QString::number(k);
    EXPECT_TRUE(box("cbMinRange" + n)->isChecked()) << k;
    EXPECT_FALSE(box("cbMin" + n)->isChecked()) << k;
    EXPECT_FALSE(box("cbMax" + n)->isChecked()) << k;
    for (const char* e : {"EditMinRange", "EditMin", "EditMax"}) {
      EXPECT_EQ(edit(QLatin1String(e) + n)->text(), QStringLiteral("-"));
      EXPECT_TRUE(red(QLatin1String(e) + n)) << e << k;
    }
    EXPECT_EQ(edit("Edit" + n)->text(), QStringLiteral("-"));  // no process loaded
  }
  EXPECT_FALSE(dialog->modified());
  dialog->close();
  EXPECT_FALSE(QFile::exists(paths.scaleFile()));
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(IniFile(paths.settingsFile()).readString(QStringLiteral("Scale"), QStringLiteral("Adapter")), QStringLiteral("1"));
}

TEST_F(ScaleDialogTest, TypingANumberClearsAutoAndIsStoredOnClose) {
  open();
  dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"))->setCurrentRow(6);  // module 7
  type(QStringLiteral("EditMin3"), QStringLiteral("12,5"));
  EXPECT_FALSE(box(QStringLiteral("cbMin3"))->isChecked());
  EXPECT_FALSE(red(QStringLiteral("EditMin3")));
  // Text that is no number turns the automatic mode on: the box is ticked, and closing stores an
  // empty Val with Auto=Yes.
  type(QStringLiteral("EditMax3"), QStringLiteral("abc"));
  EXPECT_TRUE(box(QStringLiteral("cbMax3"))->isChecked());
  EXPECT_TRUE(red(QStringLiteral("EditMax3")));
  dialog->close();
  EXPECT_EQ(scaleValue("Min", "A7D3_Val"), QStringLiteral("12,5"));
  EXPECT_EQ(scaleValue("Min", "A7D3_Auto"), QStringLiteral("No"));
  EXPECT_EQ(scaleValue("Max", "A7D3_Val"), QString());
  EXPECT_EQ(scaleValue("Max", "A7D3_Auto"), QStringLiteral("Yes"));
  EXPECT_EQ(scaleValue("MinRange", "A7D1_Auto"), QStringLiteral("Yes"));  // the whole module is saved
  EXPECT_EQ(scaleValue("Min", "A1D3_Val"), QStringLiteral("absent"));    // module 1 was not touched
  EXPECT_EQ(IniFile(paths.settingsFile()).readString(QStringLiteral("Scale"), QStringLiteral("Adapter")), QStringLiteral("7"));
}

TEST_F(ScaleDialogTest, EnterReleasedInAnEditClosesAndSaves) {
  open();
  type(QStringLiteral("EditMinRange2"), QStringLiteral("0,5"));
  QTest::keyClick(edit(QStringLiteral("EditMinRange2")), Qt::Key_Return);
  // The dialog may already have deleted itself on closing, so the pointer is tested before it is
  // used.
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
  EXPECT_EQ(scaleValue("MinRange", "A1D2_Val"), QStringLiteral("0,5"));
  EXPECT_EQ(scaleValue("MinRange", "A1D2_Auto"), QStringLiteral("No"));
}

TEST_F(ScaleDialogTest, SwitchingModulesSavesTheEditedOneAndShowsTheStoredValues) {
  layout.adapters[0].number = AdapterNumberToCode(2);
  layout.adapters[0].codes[0] = 0;  // a temperature sensor
  writeBytes(paths.settingsFile(), "[Scale]\r\nAdapter=2\r\n");
  writeBytes(paths.aliasFile(), toCp1251(QString::fromUtf8("[Alias]\r\nA2D1=Стена\r\n")));
  writeBytes(paths.scaleFile(), "[Max]\r\nA3D1_Val=40\r\nA3D1_Auto=No\r\n");
  open();
  EXPECT_EQ(dialog->module(), 2);
  EXPECT_TRUE(edit(QStringLiteral("Edit1"))->text().endsWith(QStringLiteral(": -40...+125")));
  EXPECT_EQ(edit(QStringLiteral("Edit2"))->text(), QStringLiteral("-"));
  EXPECT_EQ(box(QStringLiteral("cbMin1"))->toolTip(), QStringLiteral("Стена"));
  EXPECT_EQ(edit(QStringLiteral("Edit2"))->toolTip(), QString());
  type(QStringLiteral("EditMax1"), QStringLiteral("30"));
  // The row change has to store module 2 before module 3's values replace the edits, or the typed
  // 30 would be lost. Loading 40 into EditMax1 does not count as an edit, so modified() is false
  // again.
  dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"))->setCurrentRow(2);  // module 3
  EXPECT_EQ(scaleValue("Max", "A2D1_Val"), QStringLiteral("30"));
  EXPECT_EQ(edit(QStringLiteral("EditMax1"))->text(), QStringLiteral("40"));
  EXPECT_FALSE(box(QStringLiteral("cbMax1"))->isChecked());
  EXPECT_FALSE(dialog->modified());
}

}  // namespace
