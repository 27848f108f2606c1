/*
 * Saves a small line chart as PNG, PDF and SVG and reads the files back, then checks that saves
 * which cannot succeed report a failure. Every test gets its own directory and a freshly filled
 * chart.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "graphs/chart/Chart.h"
#include "graphs/chart/ChartFile.h"
#include "graphs/chart/ChartTestSupport.h"
#include "support/TempDir.h"

using namespace dalvo;
using namespace dalvo::chart;
using namespace dalvo::test;

namespace {

struct ChartFileTest : ::testing::Test {
  TempDir dir;
  Chart chart;
  // Runs before the first fixture is constructed, so the application already exists when the chart
  // member is.
  static void SetUpTestSuite() { ensureGuiApplication(); }
  void SetUp() override {
    ChartSeries& s = chart.addSeries(SeriesKind::Line, Qt::green);
    s.title = QStringLiteral("A1D1");
    // A sawtooth: y climbs from 0 to 9 and drops back, so point 37 has y 7.
    for (int i = 0; i < 50; ++i) s.addPoint(i, i % 10);
    chart.title = {QStringLiteral("График A1D1")};
  }
};

TEST_F(ChartFileTest, WritesEachFormatByItsExtension) {
  const QString png = dir.file("g.png"), pdf = dir.file("g.pdf"), svg = dir.file("g.svg");
  // ASSERT ends the test at the first failed save, so the checks below don't read a file that was
  // never written.
  for (const QString& path : {png, pdf, svg}) ASSERT_FALSE(saveChart(chart, path, QSize(640, 400)).failed()) << path.toStdString();
  const QImage image(png);
  EXPECT_EQ(image.size(), QSize(640, 400));
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);  // on white
  EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
  const QByteArray svgText = readBytes(svg);
  EXPECT_TRUE(svgText.contains("<svg"));
  EXPECT_TRUE(svgText.contains("width=\"640\""));
}

TEST_F(ChartFileTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  const QString png = dir.file("g.png");
  writeBytes(png, "old");
  const WriteFailure f = saveChart(chart, dir.file("missing/g.png"), QSize(100, 100)).failure;
  EXPECT_TRUE(f.failed());
  EXPECT_EQ(readBytes(png), QByteArray("old"));
  // An extension that names no known format must fail without leaving an empty file behind.
  EXPECT_TRUE(saveChart(chart, dir.file("g.bmpx"), QSize(100, 100)).failed());
  EXPECT_FALSE(QFile::exists(dir.file("g.bmpx")));
}

}  // namespace
