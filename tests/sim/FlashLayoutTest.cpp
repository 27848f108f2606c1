// Placement of processes in the instrument's memory, read back the way the program walks it:
// parameter block rules, headers, type tables, sample streams across blocks and round the end
// of the data area, and older processes giving way when the areas wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "sim/Scenarios.h"
#include "FlashReader.h"

namespace dalvo::sim {
namespace {

using namespace test;

// Walks the directory newest first, as the program surveys it, and compares every process
// with the instrument's ground truth.
void expectDirectoryMatchesTruth(const Instrument& in) {
  const ReadParams p = paramsOf(in);
  ASSERT_EQ(brokenRule(p), QString());
  const auto& truth = in.processes();
  ASSERT_EQ(p.processCount, int(truth.size()));
  int s = p.currentDir;
  for (int i = 0; i < p.processCount; ++i) {
    const ProcessTruth& t = truth[truth.size() - 1 - i];
    SCOPED_TRACE(testing::Message() << "directory block " << s);
    const ReadHeader h = decodeHeader(blockBytes(in, s));
    EXPECT_EQ(h.processId, t.id);
    EXPECT_EQ(h.typeBlock, t.typeBlock);
    EXPECT_EQ((std::vector<int>{h.second, h.minute, h.hour, h.day, h.month, h.year}),
              (std::vector<int>{t.start.second, t.start.minute, t.start.hour, t.start.day, t.start.month, t.start.year}));
    EXPECT_EQ(h.pointCount, t.recording || t.interrupted ? 0xFFFF : t.points);
    EXPECT_EQ(h.valuesPerSample, t.valuesPerSample());
    EXPECT_EQ(h.period, t.period);
    EXPECT_EQ(h.adapterCount, int(t.adapters.size()));
    ASSERT_EQ(h.adapterIds.size(), t.adapters.size());

    const QByteArray types = blockBytes(in, h.typeBlock);
    int channels = 0;
    for (std::size_t a = 0; a < t.adapters.size(); ++a) {
      EXPECT_EQ(h.adapterIds[a], t.adapters[a].id);
      EXPECT_EQ(h.masks[a], t.adapters[a].mask);
      for (int j = 0; j < 8; ++j) {
        const int code = std::uint8_t(types[int(a) * 8 + j]);
        const int expected = j < int(t.adapters[a].sensors.size()) ? t.adapters[a].sensors[j] : 138;
        EXPECT_EQ(code, expected) << "adapter " << a << " sensor " << j;
        if (code < 138 && !(h.masks[a] & (1 << j))) ++channels;
      }
    }
    EXPECT_EQ(channels, h.valuesPerSample);  // the channel count the store derives

    const int points = t.recording ? p.livePoints : t.points;
    EXPECT_EQ(readStream(in, p, h.typeBlock, qint64(points) * 4 * h.valuesPerSample), in.sampleBytes(t, 0, points));
    s = previousInArea(s, p.dirFirst, p.dirLast);
  }
}

class ScenarioLayoutTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScenarioLayoutTest, EveryProcessReadsBackAsTheInstrumentHoldsIt) {
  VirtualClock clock;
  const auto in = makeScenario(GetParam(), clock);
  ASSERT_TRUE(in);
  expectDirectoryMatchesTruth(*in);
  // The instrument keeps a copy of its parameter block in its lowest block.
  const auto params = in->params().encode();
  EXPECT_EQ(blockBytes(*in, in->layout().lowBlock).left(32), QByteArray(reinterpret_cast<const char*>(params.data()), 32));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioLayoutTest, ::testing::Values("demo", "wrap", "big", "empty"));

TEST(FlashLayoutTest, UnknownScenarioGivesNoInstrument) {
  VirtualClock clock;
  EXPECT_FALSE(makeScenario("nonsense", clock));
  EXPECT_EQ(scenarioNames(), (QStringList{"demo", "wrap", "big", "empty"}));
}

TEST(FlashLayoutTest, WrapScenarioHasWrappedBothAreasAndSplitsASampleAtTheEnd) {
  VirtualClock clock;
  const auto in = makeScenario("wrap", clock);
  const ReadParams p = paramsOf(*in);
  const auto& truth = in->processes();
  EXPECT_EQ(p.processCount, p.dirLast - p.dirFirst + 1);  // directory full
  // Directory wrapped: going from oldest to newest, the block number drops once.
  int drops = 0;
  for (std::size_t i = 1; i < truth.size(); ++i) drops += truth[i].dirBlock < truth[i - 1].dirBlock;
  EXPECT_EQ(drops, 1);
  EXPECT_NE(p.currentDir, p.dirLast);

  // Data wrapped: one process runs over the last block into the first, with a sample split
  // between the two.
  const ProcessTruth* across = nullptr;
  for (const ProcessTruth& t : truth)
    if (t.lastBlock < t.typeBlock) across = &t;
  ASSERT_NE(across, nullptr);
  const qint64 bytesBeforeEnd = qint64(p.dataLast - across->typeBlock) * 256;
  EXPECT_NE(bytesBeforeEnd % across->sampleSize(), 0);
  EXPECT_EQ(readStream(*in, p, across->typeBlock, qint64(across->points) * across->sampleSize()),
            in->sampleBytes(*across, 0, across->points));

  // The extremes the program has to handle are among the processes kept.
  EXPECT_TRUE(std::any_of(truth.begin(), truth.end(), [](const ProcessTruth& t) { return t.valuesPerSample() == 256; }));
  EXPECT_TRUE(std::any_of(truth.begin(), truth.end(), [](const ProcessTruth& t) { return t.start.month == 0; }));
  EXPECT_TRUE(std::any_of(truth.begin(), truth.end(), [](const ProcessTruth& t) { return !t.recording && t.points == 0; }));
  ASSERT_TRUE(in->recording());
  EXPECT_EQ(p.livePoints, 0);
  EXPECT_FALSE(in->hasKeypad());
}

TEST(FlashLayoutTest, SamplesOfThreeValuesStraddleBlocks) {
  VirtualClock clock;
  Instrument in(clock);
  const ProcessTruth& t = in.addProcess({{}, 0x0A, {{0x01, 0, {0, 19, 16}}}, 100, 5});
  const ReadParams p = paramsOf(in);
  // Sample 21 covers stream bytes 252..263: the last four bytes of the first data block and
  // the first eight of the second.
  const QByteArray sample21 = in.sampleBytes(t, 21, 1);
  const int first = nextInArea(t.typeBlock, p.dataFirst, p.dataLast);
  EXPECT_EQ(blockBytes(in, first).mid(252), sample21.left(4));
  EXPECT_EQ(blockBytes(in, nextInArea(first, p.dataFirst, p.dataLast)).left(8), sample21.mid(4));
  // Past the last sample the block is still erased.
  const int lastBlock = t.lastBlock;
  EXPECT_EQ(blockBytes(in, lastBlock).mid((100 * 12) % 256), QByteArray(256 - (100 * 12) % 256, char(0xFF)));
}

MemoryLayout smallLayout() {
  MemoryLayout layout;
  layout.lowBlock = 0;
  layout.dirFirst = 1;
  layout.dirLast = 4;
  layout.dataFirst = 5;
  layout.dataLast = 12;
  return layout;
}

TEST(FlashLayoutTest, TypeTableInTheLastDataBlockIsFollowedBySamplesFromTheFirst) {
  VirtualClock clock;
  Instrument in(clock, smallLayout());
  // 64 values per sample: one block per sample. 1 type + 6 data blocks = blocks 5..11.
  const AdapterSpec eight{0x01, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  std::vector<AdapterSpec> eightAdapters(8, eight);
  for (int i = 0; i < 8; ++i) eightAdapters[i].id = std::uint8_t(i + 1);
  in.addProcess({{}, 0x0A, eightAdapters, 6, 1});
  const ProcessTruth& t = in.addProcess({{}, 0x0A, {{0x02, 0, {19, 0}}}, 40, 2});
  EXPECT_EQ(t.typeBlock, 12);
  EXPECT_EQ(t.lastBlock, 6);  // 40 samples of 8 bytes: the first two blocks of the area
  expectDirectoryMatchesTruth(in);
}

TEST(FlashLayoutTest, OverwrittenProcessesLeaveTheDirectory) {
  VirtualClock clock;
  Instrument in(clock, smallLayout());
  // Each process: a type block and two data blocks (16 samples of 32 bytes each... 8 values).
  const std::vector<AdapterSpec> adapters{{0x01, 0, {0, 0, 0, 0, 19, 19, 19, 19}}};
  in.addProcess({{}, 0x0A, adapters, 16, 1});
  in.addProcess({{}, 0x0A, adapters, 16, 2});
  EXPECT_EQ(paramsOf(in).processCount, 2);
  // The third needs blocks 11, 12 and 5: the first process's type block is overwritten.
  const ProcessTruth& third = in.addProcess({{}, 0x0A, adapters, 16, 3});
  EXPECT_EQ(third.typeBlock, 11);
  EXPECT_EQ(third.lastBlock, 5);
  ReadParams p = paramsOf(in);
  EXPECT_EQ(p.processCount, 2);
  EXPECT_EQ(p.dataMarkB, in.processes().front().typeBlock);
  expectDirectoryMatchesTruth(in);

  // Five small processes in a directory of four: the oldest leaves, the directory wraps.
  for (int i = 0; i < 5; ++i) in.addProcess({{}, 0x0A, {{0x01, 0, {0}}}, 1, 10 + std::uint32_t(i)});
  p = paramsOf(in);
  EXPECT_EQ(p.processCount, 4);
  EXPECT_EQ(in.processes().back().dirBlock, p.currentDir);
  expectDirectoryMatchesTruth(in);
}

TEST(FlashLayoutTest, ProcessLargerThanTheDataAreaIsCutToWhatFits) {
  VirtualClock clock;
  Instrument in(clock, smallLayout());
  const ProcessTruth& t = in.addProcess({{}, 0x0A, {{0x01, 0, {0, 0, 0, 0, 0, 0, 0, 0}}}, 1000, 1});
  EXPECT_EQ(t.points, 7 * 256 / 32);  // seven data blocks besides the type block
  expectDirectoryMatchesTruth(in);
}

TEST(FlashLayoutTest, BigScenarioHoldsOneLongProcess) {
  VirtualClock clock;
  const auto in = makeScenario("big", clock);
  ASSERT_EQ(in->processes().size(), 1u);
  const ProcessTruth& t = in->processes().front();
  EXPECT_EQ(t.points, 60000);
  EXPECT_EQ(t.valuesPerSample(), 4);
  EXPECT_EQ(paramsOf(*in).livePoints, 60000);
}

TEST(FlashLayoutTest, SensorValuesArePlausibleWithOccasionalSpecialValues) {
  VirtualClock clock;
  const auto in = makeScenario("demo", clock);
  int special = 0, total = 0;
  for (const ProcessTruth& t : in->processes())
    for (int k = 0; k < t.points; ++k)
      for (int v = 0; v < t.valuesPerSample(); ++v) {
        const std::uint32_t w = in->sampleWord(t, k, v);
        ++total;
        if (w == 0xFFFFFFFFu || w >= 0xFF800000u || (w & 0xFFFFFF00u) == 0x7E967600u) {
          ++special;
          continue;
        }
        float f;
        std::memcpy(&f, &w, 4);
        const int type = t.channelTypes[v];
        auto within = [&](float lo, float hi) { EXPECT_TRUE(f >= lo && f <= hi) << "type " << type << ": " << f; };
        if (type == 0 || type == 73) within(-40, 60);
        if (type == 19) within(0, 100);
        if (type == 130) within(95000, 108000);
        if (type == 57 || type == 58) within(-2700, 2700);
      }
  EXPECT_GT(special, 0);
  EXPECT_LT(special * 100, total);
}

}  // namespace
}  // namespace dalvo::sim
