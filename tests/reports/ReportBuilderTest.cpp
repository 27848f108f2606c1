// Report building from a stored process's table: the columns the settings choose, in their
// order, found by caption; the header texts; and rows that are the table's texts.
#include <gtest/gtest.h>

#include <bit>

#include "model/Language.h"
#include "store/ProcessTable.h"
#include "store/SampleFile.h"
#include "platform/IniFile.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTestSupport.h"

namespace dalvo {
namespace {

// Adapter 1: temperature and humidity; adapter 2: two temperatures. Ten-second period.
class ReportOfAProcess : public testing::Test {
 protected:
  // State is reset before and after each test, so language or settings left by another test cannot
  // change the expected texts. Tests that need other samples call store() or writeProcess() again
  // for the same process name before loading a table.
  void SetUp() override {
    test::resetProcessWideState();
    store(3);
  }
  void TearDown() override { test::resetProcessWideState(); }

  // `points` rows on disk; Point says `stored` (the rows a recording has announced).
  void store(int points, int stored = -1) {
    // Samples lie row by row, four values to a row in sensor order. Row k holds 20 + k, 50 + k,
    // 1.5 + k and -2.25 - k, so row 2 is 22, 52, 3.5, -4.25.
    std::vector<float> v;
    for (int k = 0; k < points; ++k)
      for (float x : {20.0f + k, 50.0f + k, 1.5f + k, -2.25f - k}) v.push_back(x);
    // With stored left at -1, Point equals the number of rows written; a larger value makes Point
    // announce rows the sample file does not hold.
    test::writeProcess(folder_.data(), QStringLiteral("200514_0930"),
                       QStringLiteral("[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
                                      "Point=%1\nPeriod=10 sec\nAdapter01=0,4,19\nAdapter02=0,4,4\n")
                           .arg(stored < 0 ? points : stored),
                       test::floatBytes(v));
  }
  // Loads a new table from disk on each call, so it has to come after store(). The check is an
  // EXPECT because the ASSERT macros work only in functions returning void; after a failed load
  // the table is still returned.
  std::shared_ptr<ProcessTable> table() {
    auto t = std::make_shared<ProcessTable>();
    EXPECT_EQ(t->load(folder_.processIni(QStringLiteral("200514_0930"))), ProcessTable::LoadResult::Ok);
    return t;
  }
  // Overwrites the same Reports.ini on each call. The default n of 1 picks the [Report1] section
  // that the tests write.
  ReportDefinition definition(const QString& reportsText, int n = 1) {
    folder_.writeText(folder_.root() + QStringLiteral("/Config/Reports.ini"), reportsText);
    return ReadReportDefinition(IniFile(folder_.root() + QStringLiteral("/Config/Reports.ini")), n);
  }

  test::ProgramFolder folder_;
};

TEST_F(ReportOfAProcess, ChosenColumnsInTheirOrderWithCaptionAndUnitTitles) {
  auto t = table();
  // ChBox2: adapter 2 sensor 1 (column 4); ChBox5: adapter 1 sensor 2 (column 3).
  const ReportDefinition d = definition(QStringLiteral(
      "[Report1]\nChBox1=No\nChBox2=Yes\nAd2=2\nD2=1\nChBox5=Yes\nAd5=1\nD5=2\n"));
  const ReportColumns cols = ResolveReportColumns(d, *t);
  // Table columns 0 and 1 are date and time, adapter 1 has 2 and 3, adapter 2 has 4 and 5. Box 2
  // therefore gives 4 and box 5 gives 3: the order follows the box numbers, not the table, and box
  // 1 with "No" is left out.
  ASSERT_EQ(cols.columns, (std::vector<int>{4, 3}));
  // The table's first two rows are captions: row 0 has the sensor's name and row 1 its unit,
  // joined here as "name (unit)".
  EXPECT_EQ(cols.titles[0], t->cell(0, 4) + QStringLiteral(" (") + t->cell(1, 4) + QStringLiteral(")"));
  EXPECT_EQ(cols.titles[1], t->cell(0, 3) + QStringLiteral(" (") + t->cell(1, 3) + QStringLiteral(")"));
  const ReportData data = MakeReportData(d, cols, t, QStringLiteral("комментарий"));
  EXPECT_EQ(data.valueColumns(), 2);
  EXPECT_EQ(data.headers.mid(0, 2), (QStringList{QStringLiteral("Дата"), QStringLiteral("Время")}));
  EXPECT_EQ(data.rowCount, 3);
  // Report row 2 is table row 4, as the two caption rows come first. Its third text is column 4,
  // where 1.5 + 2 prints as "3,50".
  EXPECT_EQ(data.rowTexts(2), (QStringList{t->cell(4, 0), t->cell(4, 1), t->cell(4, 4), t->cell(4, 3)}));
  EXPECT_EQ(data.rowTexts(2)[2], QStringLiteral("3,50"));
  // The settings have no Title, so the report gets a numbered default.
  EXPECT_EQ(data.title, QStringLiteral("Отчет №1"));
  EXPECT_TRUE(data.comment.isEmpty());  // AddComment missing: no comment
}

TEST_F(ReportOfAProcess, TheSameSensorTwiceGivesTwoColumns) {
  auto t = table();
  const ReportDefinition d = definition(QStringLiteral("[Report1]\nChBox1=Yes\nAd1=1\nD1=1\nChBox3=Yes\nAd3=1\nD3=1\n"));
  EXPECT_EQ(ResolveReportColumns(d, *t).columns, (std::vector<int>{2, 2}));
}

TEST_F(ReportOfAProcess, AbsentSensorsCloseUpAndNoneLeftMeansNoReport) {
  auto t = table();
  ReportDefinition d = definition(QStringLiteral(
      "[Report1]\nChBox1=Yes\nAd1=7\nD1=1\nChBox2=Yes\nAd2=2\nD2=2\nChBox3=Yes\nAd3=1\nD3=5\n"));
  // Adapter 7 does not exist and adapter 1 has no sensor 5, so boxes 1 and 3 vanish without
  // leaving a gap. Only box 2 remains, adapter 2 sensor 2 in column 5.
  EXPECT_EQ(ResolveReportColumns(d, *t).columns, (std::vector<int>{5}));
  d = definition(QStringLiteral("[Report1]\nChBox1=Yes\nAd1=7\nD1=1\n"));
  EXPECT_TRUE(ResolveReportColumns(d, *t).empty());
  EXPECT_EQ(NoReportDataText(), QStringLiteral("Выбранный процесс не содержит данных для данного отчета"));
}

TEST_F(ReportOfAProcess, SensorNumbersZeroAndNineMeanTheFirstSensor) {
  auto t = table();
  const ReportDefinition d = definition(QStringLiteral("[Report1]\nChBox1=Yes\nAd1=2\nD1=0\nChBox2=Yes\nAd2=1\nD2=9\n"));
  // Numbers 0 and 9 fall back to the adapter's first sensor, column 4 for adapter 2 and column 2
  // for adapter 1. This differs from sensor 5 in the test above, which drops the column.
  EXPECT_EQ(ResolveReportColumns(d, *t).columns, (std::vector<int>{4, 2}));
}

TEST_F(ReportOfAProcess, TheCommentOnlyWhenAskedForExactly) {
  auto t = table();
  // The comparison is exact, so "yes" hides the comment just as "No" does.
  for (const auto& [stored, shown] : std::vector<std::pair<const char*, bool>>{{"Yes", true}, {"No", false}, {"yes", false}}) {
    const ReportDefinition d =
        definition(QStringLiteral("[Report1]\nAddComment=%1\nChBox1=Yes\n").arg(QLatin1String(stored)));
    const ReportData data = MakeReportData(d, ResolveReportColumns(d, *t), t, QStringLiteral("стена 2"));
    EXPECT_EQ(data.comment, shown ? QStringLiteral("стена 2") : QString()) << stored;
  }
}

TEST_F(ReportOfAProcess, AProcessWithoutSamplesGivesHeadersOnly) {
  store(0);
  auto t = table();
  const ReportDefinition d = definition(QStringLiteral("[Report1]\nTitle=Пусто\nChBox1=Yes\n"));
  const ReportData data = MakeReportData(d, ResolveReportColumns(d, *t), t, {});
  EXPECT_EQ(data.rowCount, 0);
  // Date, time and one value column: a ticked box without Ad1 and D1 still resolves to a sensor.
  // The layout keeps one page even with no rows.
  EXPECT_EQ(data.headers.size(), 3);
  EXPECT_EQ(ReportLayout(data).pageCount(), 1);
}

// Rows come from the process in blocks of 256 KB (16 384 rows of four values here), yet in any
// order they read as the table's own cells; rows Point announces beyond the file show as the
// table shows them.
TEST_F(ReportOfAProcess, RowsReadInBlocksAreTheTablesCellsInAnyOrder) {
  // A row takes 4 * 4 = 16 bytes, so 262144 / 16 = 16384 rows fill the first block and the
  // remaining 3616 fall into a second one.
  store(20000, 20004);
  auto t = table();
  const ReportDefinition d = definition(QStringLiteral("[Report1]\nChBox1=Yes\nAd1=2\nD1=2\nChBox2=Yes\nAd2=1\nD2=1\n"));
  const ReportData data = MakeReportData(d, ResolveReportColumns(d, *t), t, {});
  ASSERT_EQ(data.rowCount, 20000) << "the rows the sample file holds, not the 20 004 Point claims";
  // A separate table supplies the expected cells, so the comparison does not go through the
  // instance the report reads from.
  auto reference = table();
  auto cells = [&](int r) {
    QStringList texts;
    // Date and time, then columns 5 and 2 in the order the boxes choose them.
    for (int c : {0, 1, 5, 2}) texts << reference->cell(r + ProcessTable::kCaptionRows, c);
    return texts;
  };
  ReportRowCells bytes;
  for (int r = 0; r < data.rowCount; ++r) {
    ASSERT_EQ(data.rowTexts(r), cells(r)) << r;
    data.rowCells(r, bytes);
    ASSERT_EQ(bytes.texts(), cells(r)) << r;
  }
  // Jumps back and forth over the block edge: 19999 and 16384 lie in the second block, 16383 and 5
  // in the first, 19998 in the second again, 0 in the first.
  for (int r : {19999, 16384, 16383, 5, 19998, 0}) {
    EXPECT_EQ(data.rowTexts(r), cells(r)) << r;
    data.rowCells(r, bytes);
    EXPECT_EQ(bytes.texts(), cells(r)) << r;
  }
  // Index 3 is column 2, adapter 1's temperature: 20 + 16384 = 16404 in the first row of the
  // second block.
  EXPECT_EQ(data.rowTexts(16384)[3], QStringLiteral("16404,00"));
}

// The rows the exports read as bytes hold the same texts as the table shows, for every kind
// of cell: seconds in the time, values of several types and units (degrees, minutes and
// seconds are not ASCII), sensor errors, "no value", and rows Point announces beyond the file.
TEST_F(ReportOfAProcess, RowsAsBytesAreTheTablesTextsInBothLanguages) {
  // Both special cells are recognised by their bits, so they are built from bit patterns. Each
  // shows as "..." in the expected rows.
  const float error = std::bit_cast<float>(0x7E967601u), none = std::bit_cast<float>(kNoValueBits);
  // Nine values for three sensors make three rows, although Point says 4. Starting at 23:59:50
  // with a ten-second period, the second row already falls on 1.1.2021.
  test::writeProcess(folder_.data(), QStringLiteral("200514_0930"),
                     QStringLiteral("[ProcParam]\nStartTime=23:59:50\nStartDay=31\nStartMonth=12\nStartYear=2020\n"
                                    "Point=4\nPeriod=10 sec\nAdapter01=0,4,57,130\n"),
                     test::floatBytes({21.456f, 90, 101325, error, -90, none, -0.004f, 5999.999f, 0}));
  const ReportDefinition d = definition(QStringLiteral("[Report1]\nChBox1=Yes\nAd1=1\nD1=1\nChBox2=Yes\nAd2=1\nD2=2\n"
                                                       "ChBox3=Yes\nAd3=1\nD3=3\n"));
  // One expected set serves both languages, decimal comma included. An angle of 90 reads as 1°
  // 30', and 5999.999 rounds up through seconds and minutes to 100° 0' 0.0". The tiny -0.004
  // prints as "0,00" without a minus sign.
  const std::vector<QStringList> expected{
      {"31.12.2020", "23:59:50", "21,46", "1° 30' 0.0\"", "760,1"},
      {"1.1.2021", "00:00:00", "...", "-1° 30' 0.0\"", "..."},
      {"1.1.2021", "00:00:10", "0,00", "100° 0' 0.0\"", "0,0"},
  };
  for (int language : {LangRussian, LangEnglish}) {
    SCOPED_TRACE(language);
    UnitSettings units;
    units.angle = 3;
    units.pressure = 5;
    auto t = std::make_shared<ProcessTable>(TextContext{language, units, {}});
    ASSERT_EQ(t->load(folder_.processIni(QStringLiteral("200514_0930"))), ProcessTable::LoadResult::Ok);
    const ReportData data = MakeReportData(d, ResolveReportColumns(d, *t), t, {});
    ASSERT_EQ(data.rowCount, 3);
    ReportRowCells bytes;
    // The buffer starts with a stale cell and is reused for each row. rowCells() must empty it
    // first, or texts() would return six entries instead of five.
    bytes.addCell(QStringLiteral("left from before"));
    for (int r = 0; r < data.rowCount; ++r) {
      SCOPED_TRACE(r);
      data.rowCells(r, bytes);
      EXPECT_EQ(bytes.texts(), expected[std::size_t(r)]);
      EXPECT_EQ(data.rowTexts(r), expected[std::size_t(r)]);
      // The degree sign takes two bytes in UTF-8, so a cell boundary counted in characters would
      // cut this cell wrongly.
      EXPECT_EQ(bytes.cell(3), QByteArrayView(expected[std::size_t(r)][3].toUtf8()));
    }
    // A row beyond the samples reads as the table's empty row.
    data.rowCells(5, bytes);
    // Row 5 is past the three samples and also past Point; its date, time and three values are all
    // empty.
    EXPECT_EQ(bytes.texts(), QStringList(5, QString()));
  }
}

TEST_F(ReportOfAProcess, EightColumnsPrintInLandscapeSevenInPortrait) {
  auto t = table();
  QString text = QStringLiteral("[Report1]\n");
  // All eight boxes name the same sensor. Repeats are kept, so a process with four sensors can
  // still fill eight columns.
  for (int i = 1; i <= 8; ++i) text += QStringLiteral("ChBox%1=Yes\nAd%1=2\nD%1=2\n").arg(i);
  ReportDefinition d = definition(text);
  ReportData data = MakeReportData(d, ResolveReportColumns(d, *t), t, {});
  EXPECT_TRUE(ReportLayout(data).pageTemplate().landscape);
  // Dropping the last box leaves seven columns. They are resolved again from the shortened
  // definition, so that definition and columns still match.
  d.columns.pop_back();
  data = MakeReportData(d, ResolveReportColumns(d, *t), t, {});
  EXPECT_FALSE(ReportLayout(data).pageTemplate().landscape);
}

}  // namespace
}  // namespace dalvo
