// The recording process on a virtual clock: one more sample every period, written to memory as
// it is taken, LivePoints following it, and the recording ending on request or when full.
#include <gtest/gtest.h>

#include "model/DateTime.h"
#include "sim/Scenarios.h"
#include "FlashReader.h"

namespace dalvo::sim {
namespace {

using namespace test;

QByteArray recordedStream(const Instrument& in) {
  const ReadParams p = paramsOf(in);
  const ReadHeader h = decodeHeader(blockBytes(in, p.currentDir));
  return readStream(in, p, h.typeBlock, qint64(p.livePoints) * 4 * h.valuesPerSample);
}

TEST(RecordingTest, SamplesAppearInMemoryAsThePeriodsPass) {
  VirtualClock clock(45000.25);  // 06:00, so the demo has recorded every 10 s since midnight
  const auto in = makeScenario("demo", clock);
  const ProcessTruth* rec = in->recording();
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->points, 6 * 360 + 1);
  EXPECT_EQ(decodeHeader(blockBytes(*in, paramsOf(*in).currentDir)).pointCount, 0xFFFF);

  // A period is 10 s; the newest sample was taken just now.
  const int first = rec->points;
  const struct { qint64 advanceMs; int points; } steps[] = {
      {9'999, first}, {1, first + 1}, {95'000, first + 10}, {600'000, first + 70}};
  for (const auto& step : steps) {
    clock.advance(step.advanceMs);
    in->catchUp();
    SCOPED_TRACE(clock.elapsedMs());
    EXPECT_EQ(paramsOf(*in).livePoints, step.points);
    EXPECT_EQ(recordedStream(*in), in->sampleBytes(*rec, 0, step.points));
  }
  // The header still says "recording", and sample k is dated start + k periods: the last one
  // taken lies within one period before now.
  const ReadHeader h = decodeHeader(blockBytes(*in, paramsOf(*in).currentDir));
  EXPECT_EQ(h.pointCount, 0xFFFF);
  double start = 0;
  ASSERT_TRUE(tryEncodeDate(2000 + h.year, h.month, h.day, start));
  start += encodeTime(h.hour, h.minute, h.second);
  const double last = start + (first + 69) * 10 / 86400.0;
  EXPECT_LE(last, clock.now() + 1e-9);
  EXPECT_GT(last + 10 / 86400.0, clock.now());
}

// A program restarted on the demo instrument finds the recording it stored before: same start,
// more samples. Only a new day (or the first 14 samples of one) starts another.
TEST(RecordingTest, DemoRecordingKeepsItsStartAcrossInstrumentsOfOneDay) {
  const struct { double at; int points; } builds[] = {
      {45000.5, 12 * 360 + 1}, {45000.5 + 1234.5 / 86400, 12 * 360 + 124}, {45000.999, 8640 - 8}};
  for (const auto& build : builds) {
    VirtualClock clock(build.at);
    const auto in = makeScenario("demo", clock);
    SCOPED_TRACE(build.at);
    ASSERT_TRUE(in->recording());
    EXPECT_EQ(in->recording()->start.day, 15);  // 45000 is 15 March 2023, recording since 00:00:00
    EXPECT_EQ(in->recording()->start.month, 3);
    EXPECT_EQ(in->recording()->start.hour, 0);
    EXPECT_EQ(in->recording()->start.minute, 0);
    EXPECT_EQ(in->recording()->start.second, 0);
    EXPECT_EQ(in->recording()->points, build.points);
  }
  // Just after midnight the recording began the day before, so that it has samples to show.
  VirtualClock early(45001.0 + 60 / 86400.0);
  const auto in = makeScenario("demo", early);
  EXPECT_EQ(in->recording()->start.day, 15);
  EXPECT_EQ(in->recording()->points, 8640 + 7);
}

TEST(RecordingTest, StoppedRecordingKeepsItsCountAndNoLongerGrows) {
  VirtualClock clock;
  const auto in = makeScenario("demo", clock);
  clock.advance(30'000);
  in->catchUp();
  in->stopRecording();
  clock.advance(60'000);
  in->catchUp();
  const ReadParams p = paramsOf(*in);
  const int stopped = 8641 + 3;  // since midnight before the clock's start, and 30 s more
  EXPECT_EQ(decodeHeader(blockBytes(*in, p.currentDir)).pointCount, stopped);
  EXPECT_EQ(p.livePoints, stopped);
  EXPECT_EQ(in->recording(), nullptr);
}

TEST(RecordingTest, InterruptedRecordingKeepsItsMarkWhileTheNextProcessIsNewest) {
  VirtualClock clock;
  const auto in = makeScenario("demo", clock);
  clock.advance(20'000);
  in->catchUp();
  const int interruptedDir = paramsOf(*in).currentDir;
  in->interruptRecording();
  clock.advance(60'000);
  in->catchUp();
  const ProcessTruth& next = in->addProcess({{0, 0, 12, 1, 4, 24}, 0x0A, {{0x01, 0, {0}}}, 5, 9});
  const ReadParams p = paramsOf(*in);
  EXPECT_EQ(p.currentDir, next.dirBlock);
  EXPECT_EQ(p.livePoints, 5);
  const ReadHeader h = decodeHeader(blockBytes(*in, interruptedDir));
  EXPECT_EQ(h.pointCount, 0xFFFF);
  const ProcessTruth& interrupted = in->processes()[in->processes().size() - 2];
  EXPECT_TRUE(interrupted.interrupted);
  EXPECT_EQ(interrupted.points, 8641 + 2);
  EXPECT_EQ(readStream(*in, p, h.typeBlock, qint64(interrupted.points) * interrupted.sampleSize()),
            in->sampleBytes(interrupted, 0, interrupted.points));
  // The next process starts in the block after the interrupted one's samples.
  EXPECT_EQ(next.typeBlock, interrupted.lastBlock + 1);
}

TEST(RecordingTest, RecordingWithoutSamplesTakesItsFirstAfterOnePeriod) {
  VirtualClock clock;
  Instrument in(clock);
  in.startRecording({{}, 0x41, {{0x01, 0, {0, 19}}}, 0, 3});  // one minute
  EXPECT_EQ(paramsOf(in).livePoints, 0);
  clock.advance(59'999);
  in.catchUp();
  EXPECT_EQ(paramsOf(in).livePoints, 0);
  clock.advance(1);
  in.catchUp();
  EXPECT_EQ(paramsOf(in).livePoints, 1);
}

TEST(RecordingTest, RecordingOverwritesOlderProcessesAndStopsWhenItWouldOverrunItself) {
  VirtualClock clock;
  MemoryLayout layout;
  layout.dirFirst = 1;
  layout.dirLast = 4;
  layout.dataFirst = 5;
  layout.dataLast = 12;
  Instrument in(clock, layout);
  std::vector<AdapterSpec> wide;
  for (int i = 1; i <= 8; ++i) wide.push_back({std::uint8_t(i), 0, {0, 0, 0, 0, 0, 0, 0, 0}});  // a block per sample
  in.addProcess({{}, 0x0A, {{0x01, 0, {0}}}, 10, 1});  // blocks 5, 6
  in.startRecording({{}, 0x01, wide, 1, 2});            // type block 7, samples from 8
  clock.advance(4'000);                                 // samples 2..5 need blocks 9..12
  in.catchUp();
  EXPECT_EQ(paramsOf(in).processCount, 2);
  clock.advance(1'000);  // the sixth sample needs block 5: the older process goes
  in.catchUp();
  EXPECT_EQ(paramsOf(in).processCount, 1);
  EXPECT_TRUE(in.recording());
  clock.advance(10'000);  // room for 7 samples only
  in.catchUp();
  const ReadParams p = paramsOf(in);
  EXPECT_EQ(in.recording(), nullptr);
  EXPECT_EQ(p.livePoints, 7);
  EXPECT_EQ(decodeHeader(blockBytes(in, p.currentDir)).pointCount, 7);
  EXPECT_EQ(recordedStream(in), in.sampleBytes(in.processes().back(), 0, 7));
}

}  // namespace
}  // namespace dalvo::sim
