// A value line fed a column of stored words at a time must hold exactly the points it holds when
// fed one sample at a time: the same times, values, null points and gaps, under any unit
// conversion and however the samples fall into blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

#include "graphs/ValueLine.h"

using namespace dalvo;
using namespace dalvo::chart;

namespace {

// Temperatures with runs of every special pattern: sensor errors of either sign (the ends of
// their code range too), "no value", infinities and NaNs, single ones and long ones, at the
// start and at the end; and the values next to them, which are values.
std::vector<std::uint32_t> wordsWithGaps(std::size_t n, unsigned seed) {
  const std::uint32_t specials[] = {0x7E967601u, 0xFE967602u, 0xFFFFFFFFu, 0x7F800000u, 0xFF800000u,
                                    0x7FC00000u, 0x7E967600u, 0x7E9676FFu, 0x7FFFFFFFu};
  const std::uint32_t nearSpecials[] = {0x7F7FFFFFu, 0xFF7FFFFFu, 0x7E9675FFu, 0x7E967700u, 0xFE967700u};
  const std::size_t kinds = std::size(specials);
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> words(n);
  for (std::size_t i = 0; i < n; ++i) words[i] = std::bit_cast<std::uint32_t>(float(20 + std::uniform_real_distribution<double>(-15, 15)(rng)));
  for (std::size_t start : {std::size_t(0), std::size_t(300), std::size_t(301), n / 2, n - 3})
    for (std::size_t i = start; i < std::min(n, start + (start == n / 2 ? 700 : 2)); ++i) words[i] = specials[i % kinds];
  for (int k = 0; k < 40; ++k) words[rng() % n] = specials[rng() % kinds];
  for (int k = 0; k < 40; ++k) words[rng() % n] = nearSpecials[rng() % std::size(nearSpecials)];
  return words;
}

void expectSamePoints(const ChartSeries& a, const ChartSeries& b, const char* what) {
  ASSERT_EQ(a.count(), b.count()) << what;
  for (int i = 0; i < a.count(); ++i) {
    ASSERT_EQ(a.xValue(i), b.xValue(i)) << what << " at " << i;
    ASSERT_EQ(a.isNull(i), b.isNull(i)) << what << " at " << i;
    ASSERT_EQ(a.yValue(i), b.yValue(i)) << what << " at " << i;
  }
  const Extent ya = a.yRange(), yb = b.yRange();
  EXPECT_EQ(ya.any, yb.any) << what;
  EXPECT_EQ(ya.min, yb.min) << what;
  EXPECT_EQ(ya.max, yb.max) << what;
  const auto expectSameRange = [&](int first, int last) {
    const Extent ra = a.yRange(first, last), rb = b.yRange(first, last);
    ASSERT_EQ(ra.any, rb.any) << what << " " << first << ".." << last;
    ASSERT_EQ(ra.min, rb.min) << what << " " << first << ".." << last;
    ASSERT_EQ(ra.max, rb.max) << what << " " << first << ".." << last;
  };
  for (int first : {0, 17, a.count() / 3})
    for (int last : {a.count() / 2, a.count() - 5, a.count()}) expectSameRange(first, last);
  // Ranges of exactly one envelope block of each of the two finest levels answer from that
  // block's summary alone, so every summary is compared, wherever the appends ended.
  constexpr int kBlock = int(MinMaxEnvelope::kBaseBlock), kUpper = kBlock * int(MinMaxEnvelope::kFanOut);
  for (int first = 0; first + kBlock <= a.count(); first += kBlock) expectSameRange(first, first + kBlock);
  for (int first = 0; first + kUpper <= a.count(); first += kUpper) expectSameRange(first, first + kUpper);
}

TEST(ValueLine, AColumnAtATimeGivesThePointsOfOneSampleAtATime) {
  constexpr int kValues = 3;  // words of a row; the line's column is the middle one
  const std::size_t samples = 5000;
  const std::vector<std::uint32_t> column = wordsWithGaps(samples, 3);
  // the stored words as floats, bit for bit: rows of three, and the column packed
  std::vector<float> rows(samples * kValues, 20.0f), packed(samples);
  for (std::size_t i = 0; i < samples; ++i) packed[i] = rows[i * kValues + 1] = std::bit_cast<float>(column[i]);
  const SampleTimes times{43862.5, 10.0 / 86400};
  UnitSettings fahrenheit;
  fahrenheit.temperature = 2;
  UnitSettings hectopascal;
  hectopascal.pressure = 2;
  // how the column comes: inside its rows, packed, or written by the loader into the line's room
  enum class Feed { Rows, Packed, Room };
  const struct {
    const char* what;
    SensorTypeCode type;
    UnitSettings units;
    Feed feed;
  } cases[] = {{"as stored", 4, {}, Feed::Rows},
               {"in Fahrenheit", 4, fahrenheit, Feed::Rows},
               {"in hPa", 130, hectopascal, Feed::Rows},
               {"as stored, packed", 4, {}, Feed::Packed},
               {"in Fahrenheit, packed", 4, fahrenheit, Feed::Packed},
               {"as stored, in its room", 4, {}, Feed::Room},
               {"in Fahrenheit, in its room", 4, fahrenheit, Feed::Room}};
  std::mt19937 rng(4);
  for (const auto& c : cases) {
    ChartSeries one(SeriesKind::Line), blocks(SeriesKind::Line);
    ValueLineAppender bySample(one, c.type, c.units), byColumn(blocks, c.type, c.units);
    for (std::size_t i = 0; i < samples; ++i) bySample.add(times.at(std::int64_t(i)), std::bit_cast<float>(column[i]));
    // blocks of every size from a row to a few hundred, some of them a row
    for (std::size_t first = 0; first < samples;) {
      const std::size_t n = std::min<std::size_t>(samples - first, rng() % 3 == 0 ? 1 : 1 + rng() % 400);
      if (c.feed == Feed::Room) {
        const std::span<float> room = byColumn.room(int(n));
        ASSERT_EQ(room.size(), n);
        std::copy_n(packed.data() + first, n, room.data());
        byColumn.addRoom(times, std::int64_t(first));
      } else if (c.feed == Feed::Packed) {
        byColumn.addColumn(times, std::int64_t(first), packed.data() + first, 1, int(n));
      } else {
        byColumn.addColumn(times, std::int64_t(first), rows.data() + first * kValues + 1, kValues, int(n));
      }
      first += n;
    }
    expectSamePoints(one, blocks, c.what);
  }
}

}  // namespace
