// The report settings file read by its two readers: report building and the print menu want an
// exact "Yes", the settings dialog a leading "Y" and shows unsaved columns as checked.
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "reports/ReportSettings.h"
#include "reports/ReportTestSupport.h"

namespace dalvo {
namespace {

// Each test works in a program folder of its own. SetUp makes only the Config directory, so
// Reports.ini is absent until write() or a save creates it, and a test that skips write() sees a
// report that was never saved.
class ReportSettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    setLangId(LangRussian);
    QDir().mkpath(folder_.root() + QStringLiteral("/Config"));
  }
  // The language is set outside the fixture and would carry over into the next test, so it goes
  // back to Russian even when an ASSERT ended the test early.
  void TearDown() override { setLangId(LangRussian); }
  void write(const QString& text) { folder_.writeText(path(), text); }
  QString path() const { return folder_.root() + QStringLiteral("/Config/Reports.ini"); }

  test::ProgramFolder folder_;
};

TEST_F(ReportSettingsFile, VisibleAndSwitchesByEachReadersRule) {
  struct Case {
    const char* stored;
    bool menu;    // exact "Yes"
    bool dialog;  // leading "Y"
  } cases[] = {{"Yes", true, true}, {"yes", false, false}, {"Yx", false, true}, {"No", false, false}, {"", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Every %1 takes the same argument, so one stored value lands in three keys: "Yx" gives
    // Visible=Yx, AddComment=Yx and ChBox1=Yx.
    write(QStringLiteral("[Report4]\nVisible=%1\nAddComment=%1\nChBox1=%1\n").arg(QLatin1String(c.stored)));
    const IniFile ini(path());
    const auto menu = ReadReportMenu(ini);
    EXPECT_EQ(!menu.empty() && menu[0].number == 4, c.menu);
    EXPECT_EQ(ReadReportDefinition(ini, 4).addComment, c.menu);
    // ChBox2 to ChBox10 are missing from the file, and report building takes only columns with an
    // exact "Yes", so the count is 1 or 0.
    EXPECT_EQ(ReadReportDefinition(ini, 4).columns.size(), c.menu ? 1u : 0u);
    const ReportSetting s = ReadReportSetting(ini, 4);
    EXPECT_EQ(s.visible, c.dialog);
    EXPECT_EQ(s.addComment, c.dialog);
    // An empty ChBox1 counts as unchecked here, while a missing key counts as checked, as the next
    // test shows.
    EXPECT_EQ(s.columns[0].checked, c.dialog);
  }
}

TEST_F(ReportSettingsFile, AReportNeverSavedShowsTenColumnsButBuildsNone) {
  const IniFile ini(path());
  const ReportSetting s = ReadReportSetting(ini, 7);
  EXPECT_FALSE(s.visible);
  EXPECT_TRUE(s.title.isEmpty());
  for (const ReportColumnSetting& c : s.columns) {
    EXPECT_TRUE(c.checked);
    EXPECT_EQ(c.adapter, 1);
    EXPECT_EQ(c.sensorIndex, 0);
  }
  const ReportDefinition d = ReadReportDefinition(ini, 7);
  EXPECT_TRUE(d.columns.empty());
  EXPECT_EQ(d.title, QStringLiteral("Отчет №7"));
  EXPECT_TRUE(ReadReportMenu(ini).empty());
}

TEST_F(ReportSettingsFile, MenuCaptionsAndDefaultTitlesInBothLanguages) {
  write(QStringLiteral("[Report2]\nVisible=Yes\nTitle=\n[Report5]\nVisible=Yes\nTitle=Стена\n[Report9]\nVisible=No\nTitle=X\n"));
  const IniFile ini(path());
  auto menu = ReadReportMenu(ini);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].caption, QStringLiteral("Отчет №2"));
  EXPECT_EQ(menu[1].caption, QStringLiteral("Стена"));
  // The default title is made in the language in force at the time of reading, so the menu has to
  // be read again after the switch.
  setLangId(LangEnglish);
  menu = ReadReportMenu(ini);
  EXPECT_EQ(menu[0].caption, QStringLiteral("Report №2"));
  EXPECT_EQ(ReadReportDefinition(ini, 2).title, QStringLiteral("Report №2"));
}

// The file counts sensors from 1 and both readers return an index from 0: a stored 3 becomes 2.
// They differ at the limits: adapter 34 still reaches report building but gives the dialog 0, and
// a sensor of 0, 9 or -1 is index 0 for building and index 1 for the dialog.
TEST_F(ReportSettingsFile, AdapterAndSensorNumbersByEachReadersRule) {
  struct Case {
    const char* ad;
    const char* d;
    int buildAdapter, buildSensor;    // report building
    int dialogAdapter, dialogSensor;  // the dialog (0: selection left as it was)
  } cases[] = {
      {"5", "3", 5, 2, 5, 2},    {"33", "8", 33, 7, 33, 7}, {"34", "0", 34, 0, 0, 1},
      {"0", "9", 0, 0, 0, 1},    {"x1", "2x", 1, 0, 1, 1},  {"", "", 1, 0, 1, 1},
      {"12", "-1", 12, 0, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ad << " " << c.d);
    write(QStringLiteral("[Report1]\nChBox1=Yes\nAd1=%1\nD1=%2\n").arg(QLatin1String(c.ad), QLatin1String(c.d)));
    const IniFile ini(path());
    const ReportDefinition d = ReadReportDefinition(ini, 1);
    ASSERT_EQ(d.columns.size(), 1u);
    EXPECT_EQ(d.columns[0].adapter, c.buildAdapter);
    EXPECT_EQ(d.columns[0].sensor, c.buildSensor);
    const ReportSetting s = ReadReportSetting(ini, 1);
    EXPECT_EQ(s.columns[0].adapter, c.dialogAdapter);
    EXPECT_EQ(s.columns[0].sensorIndex, c.dialogSensor);
  }
}

TEST_F(ReportSettingsFile, SavingWritesEveryKeyAndReadsBack) {
  ReportSetting s;
  s.visible = true;
  s.title = QStringLiteral("Стена 2");
  s.columns[1] = {false, 12, 7};
  s.columns[9] = {true, 33, 3};
  IniFile ini(path());
  ASSERT_TRUE(WriteReportSetting(ini, 3, s));
  EXPECT_EQ(ini.readString(QStringLiteral("Report3"), QStringLiteral("AddComment")), QStringLiteral("No"));
  EXPECT_EQ(ini.readString(QStringLiteral("Report3"), QStringLiteral("ChBox2")), QStringLiteral("No"));
  EXPECT_EQ(ini.readString(QStringLiteral("Report3"), QStringLiteral("Ad10")), QStringLiteral("33"));
  EXPECT_EQ(ini.readString(QStringLiteral("Report3"), QStringLiteral("D10")), QStringLiteral("4"));
  // Three keys for the report (Visible, Title, AddComment) and three for each of the ten columns
  // (ChBox, Ad, D): 3 + 10 x 3 = 33.
  EXPECT_EQ(ini.sectionKeys(QStringLiteral("Report3")).size(), 33);
  const ReportSetting back = ReadReportSetting(ini, 3);
  EXPECT_EQ(back.title, s.title);
  EXPECT_EQ(back.columns[1].adapter, 12);
  EXPECT_EQ(back.columns[1].sensorIndex, 7);
  EXPECT_FALSE(back.columns[1].checked);
  const ReportDefinition d = ReadReportDefinition(ini, 3);
  // Building drops the unchecked second column and closes the gap, so the tenth column of the
  // settings is the ninth here, at index 8.
  ASSERT_EQ(d.columns.size(), 9u);
  EXPECT_EQ(d.columns[8].adapter, 33);
  EXPECT_EQ(d.columns[8].sensor, 3);
}

// Numbers 1 to 20 are accepted and the rest fall back to 1. "123" reads as 12, its first two
// digits, and not as a number out of range.
TEST_F(ReportSettingsFile, LastNumberOutsideTheReportsReadsAsOne) {
  const QString settings = folder_.settingsFile();
  for (const auto& [stored, expected] : std::vector<std::pair<const char*, int>>{
           {"7", 7}, {"20", 20}, {"21", 1}, {"0", 1}, {"x", 1}, {"123", 12}}) {
    SCOPED_TRACE(stored);
    folder_.writeSettings(QStringLiteral("[Reports]\nLastNumber=%1\n").arg(QLatin1String(stored)));
    EXPECT_EQ(ReadLastReportNumber(IniFile(settings)), expected);
  }
}

}  // namespace
}  // namespace dalvo
