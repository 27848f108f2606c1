// The multi-column graph without a window: which series a set gives, where their values come
// from, what a refresh reads, and how the value axes are fitted.
#include <gtest/gtest.h>

#include <QFile>

#include "graphs/MultiColumnGraph.h"
#include "model/TextContext.h"
#include "graphs/MultiGraphFixture.h"
#include "model/DateTime.h"
#include "platform/IniFile.h"

using namespace dalvo;
using dalvo::test::MultiChannelProcess;

namespace {

struct MultiColumnGraphTest : ::testing::Test {
  void open(MultiChannelProcess& process, int set = 1) {
    graph.open(process.iniPath());
    graph.buildSet(SeriesOfSet(GraphSetFile(process.paths, set), graph.channels(), TextContext{}));
  }
  std::vector<double> ys(int series) const {
    std::vector<double> out;
    const chart::ChartSeries& s = chart.series(series);
    for (int i = 0; i < s.count(); ++i) out.push_back(s.isNull(i) ? -1 : s.yValue(i));
    return out;
  }

  chart::Chart chart;
  MultiColumnGraph graph{chart};
  UnitSettings units;
};

}  // namespace

TEST_F(MultiColumnGraphTest, TwelveChannelsWithoutASetAreTwelveSeriesOfTheirOwnColumns) {
  MultiChannelProcess process(std::vector<int>(12, 4), 3);
  open(process);
  ASSERT_EQ(chart.seriesCount(), 12);
  ASSERT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::Loaded);
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(ys(c), (std::vector<double>{100.0 * c, 100.0 * c + 1, 100.0 * c + 2})) << c;
    EXPECT_EQ(chart.series(c).pointMarks.style, PointStyle::Diamond);
    EXPECT_EQ(chart.series(c).color, ToQColor(DefaultColor(c)));
    EXPECT_EQ(chart.series(c).verticalAxis, chart::AxisId::Left);
  }
  EXPECT_EQ(chart.series(9).title, QString::fromUtf8("Ад2Д2"));
  // Sample 2 lies two periods of 10 s after the start.
  double day = 0;
  ASSERT_TRUE(tryEncodeDate(2020, 2, 1, day));
  EXPECT_NEAR(chart.series(0).xValue(2), day + encodeTime(12, 0, 20), 1e-9);
  EXPECT_EQ(graph.leftAxisEntry(), 11);
  EXPECT_EQ(graph.rightAxisEntry(), -1);
}

TEST_F(MultiColumnGraphTest, ASetLeavesOutAChannelAndDrawsAnotherOnTheRightWithItsOwnType) {
  // Channel 5 (index 4) measures pressure in Pa; shown in hPa it is divided by 100.
  MultiChannelProcess process({4, 4, 4, 4, 130, 4}, 2);
  IniFile set(process.paths.graphSetFile(3));
  set.writeKeys("GrSet3", {{"G1", QStringLiteral("Yes")}, {"G3", QStringLiteral("No")}, {"G5Axis", QStringLiteral("Right")}});
  open(process, 3);
  ASSERT_EQ(chart.seriesCount(), 5);
  units.pressure = 2;  // hPa
  graph.loadNewSamples(units);
  EXPECT_EQ(graph.seriesChannel(2), 3);
  EXPECT_EQ(graph.seriesChannel(3), 4);
  EXPECT_EQ(chart.series(3).verticalAxis, chart::AxisId::Right);
  EXPECT_NEAR(ys(3)[1], ToDisplayUnit(130, 401, units), 1e-6);
  EXPECT_NEAR(ys(3)[1], 4.01, 1e-6);
  EXPECT_EQ(ys(2), (std::vector<double>{300, 301}));
  EXPECT_EQ(graph.rightAxisEntry(), 3);
  EXPECT_EQ(graph.leftAxisEntry(), 4);
}

TEST_F(MultiColumnGraphTest, AConfiguredChannelWithoutAColourTakesTheChartsNextFreeColour) {
  MultiChannelProcess process({4, 4, 4, 4}, 2);
  IniFile(process.paths.graphSetFile(2)).writeKeys(
      "GrSet2", {{"G1", QStringLiteral("Yes")}, {"G2Color", QStringLiteral("255")}, {"G4Color", QStringLiteral("abc")}});
  open(process, 2);
  ASSERT_EQ(chart.seriesCount(), 4);
  EXPECT_EQ(chart.series(0).color, chart::Chart::defaultColor(0));
  EXPECT_EQ(chart.series(1).color, ToQColor(255));  // red, as the first series took it
  // the next colour no series has yet (not DefaultColor(2), blue)
  EXPECT_EQ(chart.series(2).color, chart::Chart::defaultColor(1));
  EXPECT_NE(chart.series(2).color, ToQColor(DefaultColor(2)));
  EXPECT_EQ(chart.series(3).color, ToQColor(DefaultColor(3)));  // a colour that is no number
}

TEST_F(MultiColumnGraphTest, SpecialSamplesBreakOnlyTheirOwnLine) {
  MultiChannelProcess process({4, 4}, 1);
  test::writeBytes(process.binPath(), process.rows(0, 7, {{1, 3}, {1, 4}, {0, 0}}));
  process.writeIni(7);
  open(process);
  graph.loadNewSamples(units);
  // Channel 1: samples 3 and 4 are null points at the value of sample 2, sample 5 a null point
  // and an ordinary point at its own value.
  EXPECT_EQ(ys(1), (std::vector<double>{100, 101, 102, -1, -1, -1, 105, 106}));
  EXPECT_EQ(chart.series(1).yValue(3), 102);
  EXPECT_EQ(chart.series(1).yValue(5), 105);
  // Channel 0 begins with a special sample: nothing for it, then a null and an ordinary point.
  EXPECT_EQ(ys(0), (std::vector<double>{-1, 1, 2, 3, 4, 5, 6}));
}

TEST_F(MultiColumnGraphTest, ARefreshReadsOnlyTheNewRowsOnceForAllSeries) {
  MultiChannelProcess process(std::vector<int>(20, 4), 50);
  open(process);
  graph.loadNewSamples(units);
  EXPECT_EQ(graph.rowsRead(), 50);
  EXPECT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::Unchanged);
  EXPECT_EQ(graph.rowsRead(), 50);
  process.append(50, 10);
  EXPECT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::Loaded);
  EXPECT_EQ(graph.rowsRead(), 60);
  EXPECT_EQ(chart.series(19).count(), 60);
  EXPECT_EQ(chart.series(19).yValue(59), 1959);
  EXPECT_EQ(graph.loadedPoints(), 60);
}

TEST_F(MultiColumnGraphTest, AUnitChangeOfAPlottedFamilyReloadsEverythingConverted) {
  MultiChannelProcess process({4, 19}, 3);  // temperature, humidity
  open(process);
  graph.loadNewSamples(units);
  units.pressure = 3;  // no channel of this process is shown in it
  EXPECT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::Unchanged);
  units.temperature = 2;
  EXPECT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::Loaded);
  EXPECT_EQ(graph.rowsRead(), 6);
  ASSERT_EQ(ys(0).size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(ys(0)[std::size_t(k)], 32 + 1.8 * k, 1e-4) << k;
  EXPECT_EQ(ys(1), (std::vector<double>{100, 101, 102}));
  EXPECT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::Unchanged);
}

TEST_F(MultiColumnGraphTest, AMissingOrShortSampleFileIsReportedAndRetried) {
  MultiChannelProcess process({4, 4}, 4);
  QFile::remove(process.binPath());
  open(process);
  EXPECT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::FileUnreadable);
  EXPECT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::Unchanged);  // until it grows
  test::writeBytes(process.binPath(), process.rows(0, 3));
  process.writeIni(5);
  EXPECT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::FileShort);
  EXPECT_EQ(chart.series(0).count(), 3);
  process.append(3, 2);
  EXPECT_EQ(graph.loadNewSamples(units), MultiColumnGraph::LoadResult::Loaded);
  EXPECT_EQ(ys(1), (std::vector<double>{100, 101, 102, 103, 104}));
}

TEST_F(MultiColumnGraphTest, EachValueAxisFitsItsOwnSeriesWithTwoPercentMargins) {
  MultiChannelProcess process({4, 4, 4}, 11);
  IniFile set(process.paths.graphSetFile(1));
  set.writeKeys("GrSet1", {{"G1", QStringLiteral("Yes")}, {"G3Axis", QStringLiteral("Right")}});
  open(process);
  graph.loadNewSamples(units);
  // Left: channels 0 and 1, 0 .. 110; right: channel 2, 200 .. 210.
  EXPECT_DOUBLE_EQ(chart.leftAxis().minimum, -2.2);
  EXPECT_DOUBLE_EQ(chart.leftAxis().maximum, 112.2);
  EXPECT_DOUBLE_EQ(chart.rightAxis().minimum, 199.8);
  EXPECT_DOUBLE_EQ(chart.rightAxis().maximum, 210.2);

  // A flat line still gets an axis to be drawn on.
  MultiChannelProcess flat({4}, 1);
  test::writeBytes(flat.binPath(), flat.rows(0, 1) + flat.rows(0, 1));
  flat.writeIni(2);
  chart::Chart other;
  MultiColumnGraph g(other);
  g.open(flat.iniPath());
  g.buildSet(SeriesOfSet(GraphSetFile(flat.paths, 1), g.channels(), TextContext{}));
  g.loadNewSamples(units);
  EXPECT_LT(other.leftAxis().minimum, 0);
  EXPECT_GT(other.leftAxis().maximum, 0);
}
