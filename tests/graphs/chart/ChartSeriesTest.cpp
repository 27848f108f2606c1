#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "graphs/chart/ChartSeries.h"
#include "graphs/chart/TimeColumn.h"

using namespace dalvo;
using namespace dalvo::chart;

namespace {

TEST(TimeColumn, EvenlySpacedTimesStayRunsAndReadBackAsGiven) {
  TimeColumn column;
  const double start = 43862.5, period = 10.0 / 86400;
  for (int i = 0; i < 65535; ++i) column.append(start + i * period);
  EXPECT_LT(column.memoryBytes(), 256u);  // one run, not 65 535 doubles
  for (int i : {0, 1, 9, 1000, 65534}) EXPECT_NEAR(column.at(i), start + i * period, 1e-9) << i;
  // lowerBound agrees with a search over the values
  for (double x : {start - 1, start, start + 0.5 * period, start + 17 * period, start + 70000 * period}) {
    std::size_t expected = 0;
    while (expected < column.size() && column.at(expected) < x) ++expected;
    EXPECT_EQ(column.lowerBound(x), expected) << x;
  }
}

TEST(TimeColumn, GapsAndIrregularTimesKeepEveryValue) {
  // A gap repeats one time (null point and ordinary point at the same x), then times go on.
  std::vector<double> xs;
  for (int i = 0; i < 50; ++i) xs.push_back(i);
  xs.push_back(49);
  for (int i = 50; i < 100; ++i) xs.push_back(i);
  std::mt19937 rng(5);
  double t = 100;
  for (int i = 0; i < 500; ++i) xs.push_back(t += std::uniform_real_distribution<double>(0.01, 3)(rng));
  TimeColumn column;
  for (double x : xs) column.append(x);
  ASSERT_EQ(column.size(), xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) ASSERT_NEAR(column.at(i), xs[i], 1e-9) << i;
  EXPECT_TRUE(column.nonDecreasing());
  for (double x : {-1.0, 0.0, 49.0, 49.5, 50.0, 120.3, 1e9}) {
    const auto expected = std::size_t(std::lower_bound(xs.begin(), xs.end(), x) - xs.begin());
    EXPECT_EQ(column.lowerBound(x), expected) << x;
  }
  // irregular times cost no more than plain doubles
  EXPECT_LE(column.memoryBytes(), xs.size() * 2 * sizeof(double));
  column.append(0);
  EXPECT_FALSE(column.nonDecreasing());
}

TEST(ChartSeries, NullPointsKeepTheirValuesButCountForNoRange) {
  ChartSeries s(SeriesKind::Line);
  s.addPoint(0, 20);
  s.addNullPoint(1, 20);
  s.addNullPoint(2, 99);
  s.addPoint(3, 21, QStringLiteral("a\rb"), Qt::blue);
  ASSERT_EQ(s.count(), 4);
  EXPECT_TRUE(s.isNull(1));
  EXPECT_TRUE(s.isNull(2));
  EXPECT_FALSE(s.isNull(3));
  EXPECT_EQ(s.yValue(2), 99);
  EXPECT_EQ(s.yValue(3), 21);
  EXPECT_EQ(s.label(3), QStringLiteral("a\rb"));
  EXPECT_EQ(s.label(0), QString());
  EXPECT_EQ(s.pointColor(3), QColor(Qt::blue));
  EXPECT_EQ(s.pointColor(0), s.color);
  const Extent y = s.yRange();
  EXPECT_EQ(y.min, 20);
  EXPECT_EQ(y.max, 21);  // 99 belongs to a null point
  const Extent x = s.xRange();
  EXPECT_EQ(x.min, 0);
  EXPECT_EQ(x.max, 3);
  s.clear();
  EXPECT_EQ(s.count(), 0);
  EXPECT_FALSE(s.yRange().any);
  EXPECT_FALSE(s.hasLabels());
}

}  // namespace
