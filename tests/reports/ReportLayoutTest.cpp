// Page geometry of the ten templates and page breaks against figures computed by hand from the
// A4 page, the margins (20/5/8/10 mm) and the band heights (title 17, header 6, row 5,
// footer 6 mm on every page but the first).
#include <gtest/gtest.h>

#include <numeric>

#include "reports/ReportFonts.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTestSupport.h"

namespace dalvo {
namespace {

using test::handReport;

struct TemplateCase {
  int k;
  bool landscape;
  std::vector<double> widths;
};

TEST(ReportTemplates, OrientationAndColumnWidthsFillThePrintableWidth) {
  const TemplateCase cases[] = {
      {1, false, {61, 62, 62}},
      {2, false, {46.2, 46.3, 46.2, 46.3}},
      {3, false, {37, 37, 37, 37, 37}},
      {4, false, {30.8, 30.8, 30.8, 30.8, 30.8, 31}},
      {5, false, {26, 26, 27, 26, 26, 27, 27}},
      {6, false, {23, 23, 23, 23, 23, 23, 23, 24}},
      {7, false, {21, 20, 21, 20, 21, 20, 21, 20, 21}},
      {8, true, {29, 27, 27, 27, 27, 27, 27, 27, 27, 27}},
      {9, true, {24, 23, 25, 25, 25, 25, 25, 25, 25, 25, 25}},
      {10, true, {21, 21, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23}},
  };
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.k);
    const ReportTemplate& t = ReportTemplateFor(c.k);
    EXPECT_EQ(t.landscape, c.landscape);
    EXPECT_EQ(t.columnWidths, c.widths);
    const double sum = std::accumulate(c.widths.begin(), c.widths.end(), 0.0);
    EXPECT_NEAR(sum, c.landscape ? 272 : 185, 1e-9);
    EXPECT_NEAR(t.printableWidth(), c.landscape ? 272 : 185, 1e-9);
    EXPECT_NEAR(t.printableHeight(), c.landscape ? 192 : 279, 1e-9);
  }
}

struct BreakCase {
  int k;
  int rows;
  int pages;
  int firstRowOfLastPage;
  int rowsOnLastPage;
};

// Portrait: 279 mm high; page 1 holds (279 - 17 - 6) / 5 = 51 rows, later pages
// (279 - 6 - 6) / 5 = 53 rows. Landscape: 192 mm; (192 - 23) / 5 = 33 and (192 - 12) / 5 = 36.
TEST(ReportLayout, PageBreaksOfPortraitAndLandscapeTemplates) {
  test::ensureApp();
  const BreakCase cases[] = {
      {1, 0, 1, 0, 0},       {1, 1, 1, 0, 1},       {1, 51, 1, 0, 51},     {1, 52, 2, 51, 1},
      {7, 104, 2, 51, 53},   {7, 105, 3, 104, 1},   {3, 65535, 1237, 65506, 29},
      {8, 33, 1, 0, 33},     {8, 34, 2, 33, 1},     {10, 69, 2, 33, 36},   {10, 70, 3, 69, 1},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "k=" << c.k << " rows=" << c.rows);
    const ReportLayout layout(handReport(c.k, c.rows));
    EXPECT_EQ(layout.rowsOnFirstPage(), ReportTemplateFor(c.k).landscape ? 33 : 51);
    EXPECT_EQ(layout.rowsOnLaterPages(), ReportTemplateFor(c.k).landscape ? 36 : 53);
    ASSERT_EQ(layout.pageCount(), c.pages);
    EXPECT_EQ(layout.firstRowOfPage(c.pages - 1), c.firstRowOfLastPage);
    EXPECT_EQ(layout.rowsOnPage(c.pages - 1), c.rowsOnLastPage);
    if (c.rows > 0) {
      EXPECT_EQ(layout.pageOfRow(c.rows - 1), c.pages - 1);
    }
  }
}

TEST(ReportLayout, AnyPageIsPlacedWithoutTheOnesBefore) {
  test::ensureApp();
  const ReportLayout layout(handReport(3, 65535));
  // Page 1000 (0-based 999): 51 rows on page 1, 998 full pages of 53 before it.
  EXPECT_EQ(layout.firstRowOfPage(999), 51 + 998 * 53);
  EXPECT_EQ(layout.pageOfRow(51 + 998 * 53), 999);
  EXPECT_EQ(layout.pageOfRow(51 + 998 * 53 - 1), 998);
}

TEST(ReportLayout, CellsSitOnTheMarginsAndBands) {
  test::ensureApp();
  const ReportLayout layout(handReport(2, 200));
  // Template 2: date 46.2, time 46.3, values 46.2 and 46.3 from the 20 mm left margin.
  EXPECT_NEAR(layout.headerCellRect(0, 0).left(), 20, 1e-9);
  EXPECT_NEAR(layout.headerCellRect(0, 2).left(), 20 + 46.2 + 46.3, 1e-9);
  EXPECT_NEAR(layout.headerCellRect(0, 3).right(), 205, 1e-9);
  // Page 1: the header 1 mm into its band under the 17 mm title band, rows below the 6 mm band.
  EXPECT_NEAR(layout.headerCellRect(0, 0).top(), 8 + 17 + 1, 1e-9);
  EXPECT_NEAR(layout.headerCellRect(0, 0).height(), 5, 1e-9);
  EXPECT_NEAR(layout.rowCellRect(0, 0, 1).top(), 8 + 17 + 6, 1e-9);
  EXPECT_NEAR(layout.rowCellRect(0, 50, 1).bottom(), 8 + 17 + 6 + 51 * 5, 1e-9);
  // Later pages start with the header at the top margin; the footer band ends at the bottom one.
  EXPECT_NEAR(layout.headerCellRect(1, 0).top(), 8 + 1, 1e-9);
  EXPECT_NEAR(layout.rowCellRect(1, 52, 0).bottom(), 8 + 6 + 53 * 5, 1e-9);
  EXPECT_NEAR(layout.pageNumberRect().top(), 297 - 10 - 6 + 1, 1e-9);
  EXPECT_LE(layout.rowCellRect(1, 52, 0).bottom(), 297 - 10 - 6);
  EXPECT_EQ(ReportLayout::pageNumberText(1), QStringLiteral("- 2 -"));
}

// One line of 9.75 pt Arial / Liberation Sans is 1.1499 em = 3.955 mm; a header that wraps to
// two lines makes every header cell 2 x 3.955 + 2 x 0.5 = 8.91 mm, the band 9.91 mm: page 1
// holds (279 - 17 - 9.91) / 5 = 50 rows, later pages (279 - 9.91 - 6) / 5 = 52.
TEST(ReportLayout, AWrappingHeaderGrowsAllHeaderCellsAndTakesRowsFromEveryPage) {
  test::ensureApp();
  ReportData data = handReport(7, 500);
  data.headers[4] = QStringLiteral("Влажность воздуха");  // 20 mm column: two lines
  const ReportLayout layout(data);
  EXPECT_NEAR(layout.headerBandHeight(), 9.91, 0.05);
  EXPECT_NEAR(layout.headerCellRect(0, 0).height(), layout.headerCellRect(0, 4).height(), 1e-9);
  EXPECT_EQ(layout.rowsOnFirstPage(), 50);
  EXPECT_EQ(layout.rowsOnLaterPages(), 52);
}

// A three-line comment starts 10 mm into the title band: 10 + 3 x 3.955 = 21.87 mm, so page 1
// holds (279 - 21.87 - 6) / 5 = 50 rows; later pages keep 53.
TEST(ReportLayout, AMultiLineCommentGrowsTheTitleBand) {
  test::ensureApp();
  const ReportLayout layout(handReport(1, 500, QStringLiteral("Отчет"), QStringLiteral("один\nдва\nтри")));
  EXPECT_NEAR(layout.titleBandHeight(), 21.87, 0.05);
  EXPECT_EQ(layout.rowsOnFirstPage(), 50);
  EXPECT_EQ(layout.rowsOnLaterPages(), 53);
}

TEST(ReportLayout, AHugeCommentStillLeavesRoomForTheHeaderAndOneRow) {
  test::ensureApp();
  const ReportLayout layout(handReport(1, 10, QStringLiteral("Отчет"), QString(QStringLiteral("строка\n")).repeated(200)));
  EXPECT_EQ(layout.rowsOnFirstPage(), 1);
  EXPECT_LE(layout.commentRect().bottom(), 8 + layout.titleBandHeight() + 1e-9);
}

TEST(ReportFonts, ArialOrItsMetricTwin) {
  test::ensureApp();
  const QString family = ReportFontFamily();
  EXPECT_TRUE(family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans")) << family.toStdString();
  EXPECT_TRUE(ReportFont(ReportFontRole::Title).bold());
  EXPECT_DOUBLE_EQ(ReportFont(ReportFontRole::Title).pointSizeF(), 14.25);
  EXPECT_FALSE(ReportFont(ReportFontRole::Comment).bold());
  EXPECT_DOUBLE_EQ(ReportFont(ReportFontRole::Cell).pointSizeF(), 9.75);
}

}  // namespace
}  // namespace dalvo
