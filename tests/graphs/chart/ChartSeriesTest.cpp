#include <gtest/gtest.h>

#include <algorithm>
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

TEST(TimeColumn, JitteredTimesCostAFloatAndReadBackWithinTheTolerance) {
  // Sample times a little off their even spacing, as a logger's clock gives them, with a repeated
  // time at every gap.
  std::vector<double> xs;
  const double start = 43862.5, period = 10.0 / 86400;
  std::mt19937 rng(7);
  for (int i = 0; i < 65535; ++i) {
    xs.push_back(start + i * period + std::uniform_real_distribution<double>(0, 2e-5)(rng));
    if (i % 700 == 699) xs.push_back(xs.back());
  }
  TimeColumn column;
  for (double x : xs) column.append(x);
  ASSERT_EQ(column.size(), xs.size());
  for (std::size_t i = 0; i < xs.size(); i += 97) ASSERT_NEAR(column.at(i), xs[i], 1e-9) << i;
  EXPECT_TRUE(column.nonDecreasing());
  // between two samples, as pixel columns fall
  for (std::size_t i : {std::size_t(1), std::size_t(702), std::size_t(40000)})
    EXPECT_EQ(column.lowerBound((xs[i - 1] + xs[i]) / 2), i) << i;
  EXPECT_LE(column.memoryBytes(), xs.size() * 6);
}

// The one-pass search of ascending keys (pixel column edges) answers as the single search does,
// in every form the times are kept in.
TEST(TimeColumn, LowerBoundsOfAscendingKeysMatchOneSearchEach) {
  std::mt19937 rng(3);
  std::vector<double> evenWithGaps, jittered, irregular;
  for (int i = 0; i < 3000; ++i) {
    evenWithGaps.push_back(100 + i + (i >= 1000 ? 50 : 0));  // two runs
    if (i == 2000) evenWithGaps.push_back(evenWithGaps.back());  // a repeated time
    jittered.push_back(100 + i + std::uniform_real_distribution<double>(0, 0.2)(rng));
    irregular.push_back(i == 0 ? 100 : irregular.back() + std::uniform_real_distribution<double>(0.01, 3)(rng));
  }
  for (const auto* xs : {&evenWithGaps, &jittered, &irregular}) {
    TimeColumn column;
    for (double x : *xs) column.append(x);
    std::vector<double> keys;
    for (double k = 90; k < xs->back() + 20; k += 2.7) keys.push_back(k);
    keys.push_back(evenWithGaps[1500]);  // a key equal to a time
    std::sort(keys.begin(), keys.end());
    std::vector<std::size_t> bounds(keys.size());
    column.lowerBounds(keys, bounds);
    for (std::size_t k = 0; k < keys.size(); ++k) ASSERT_EQ(bounds[k], column.lowerBound(keys[k])) << keys[k];
  }
}

// Even times appended in batches are what appending each time gives, in every form a column can
// be in, also when a batch's outcome is taken over by a column standing where an earlier one
// stood (the series of one graph get the same times).
TEST(TimeColumn, EvenBatchesAreWhatAppendingEachTimeGives) {
  const double start = 43862.5, period = 10.0 / 86400;
  std::mt19937 rng(9);
  // What a column holds before the batches: nothing, a run, a run and a repeated time (a gap),
  // irregular times, times past any spacing, times going back.
  const std::vector<std::vector<double>> histories = [&] {
    std::vector<std::vector<double>> h(6);
    for (int i = 0; i < 40; ++i) h[1].push_back(start + i * period);
    h[2] = h[1];
    h[2].push_back(h[2].back());
    for (int i = 0; i < 300; ++i) h[3].push_back(start + i * period + std::uniform_real_distribution<double>(0, 2e-5)(rng));
    double t = start;
    for (int i = 0; i < 300; ++i) h[4].push_back(t += std::uniform_real_distribution<double>(0.001, 3)(rng));
    h[5] = {start + 100 * period, start};
    return h;
  }();
  const struct {
    std::int64_t first;
    std::size_t count;
  } batches[] = {{40, 1}, {41, 255}, {296, 256}, {552, 0}, {552, 7}, {600, 3}};
  // Two batched columns of each history: the second takes over what the first one's batch did.
  struct Columns {
    TimeColumn first, second, single;
  };
  std::vector<Columns> columns(histories.size());
  for (std::size_t h = 0; h < histories.size(); ++h)
    for (double x : histories[h])
      for (TimeColumn* c : {&columns[h].first, &columns[h].second, &columns[h].single}) c->append(x);
  for (const auto& b : batches)
    for (std::size_t h = 0; h < histories.size(); ++h) {
      Columns& c = columns[h];
      c.first.appendEven(start, period, b.first, b.count);
      c.second.appendEven(start, period, b.first, b.count);
      for (std::size_t k = 0; k < b.count; ++k) c.single.append(start + double(b.first + std::int64_t(k)) * period);
      for (const TimeColumn* batched : {&c.first, &c.second}) {
        ASSERT_EQ(batched->size(), c.single.size()) << h;
        for (std::size_t i = 0; i < c.single.size(); ++i) ASSERT_EQ(batched->at(i), c.single.at(i)) << h << " at " << i;
        ASSERT_EQ(batched->nonDecreasing(), c.single.nonDecreasing()) << h;
        if (c.single.nonDecreasing()) {
          for (double x : {start - 1.0, start + 41.5 * period, start + 600 * period, start + 1e6})
            ASSERT_EQ(batched->lowerBound(x), c.single.lowerBound(x)) << h << " at " << x;
        }
      }
    }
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
