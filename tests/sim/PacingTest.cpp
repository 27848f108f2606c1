// Pacing at the line rate on a virtual clock: bytes take 10 bits each at 38 400 bit/s in both
// directions, and waitForInput moves the clock to when they are due.
#include <gtest/gtest.h>

#include "sim/SimulatorLine.h"
#include "SimTestSupport.h"

namespace dalvo::sim {
namespace {

using namespace test;

constexpr double ByteMs = 10.0 * 1000.0 / 38400.0;  // 0.2604 ms

std::unique_ptr<SerialLine> pacedLine(VirtualClock& clock) {
  SimulatorOptions options;
  options.pace = true;
  auto line = makeSimulatorLine("demo", clock, options);
  EXPECT_EQ(line->open(), OpenResult::Ok);
  return line;
}

TEST(PacingTest, ReplyBytesArriveAtTheLineRate) {
  VirtualClock clock;
  auto line = pacedLine(clock);
  line->write(readBlockCommand(300).constData(), 4);
  EXPECT_EQ(line->bytesAvailable(), 0);
  EXPECT_EQ(line->bytesToWrite(), 4);  // the command itself is still on the wire

  for (qint64 t : {1, 2, 10, 30, 68}) {
    clock.advance(t - clock.elapsedMs());
    const double expected = t / ByteMs - 4;  // after the four command bytes
    SCOPED_TRACE(t);
    EXPECT_NEAR(double(line->bytesAvailable()), std::max(0.0, expected), 1.0);
  }
  EXPECT_EQ(line->bytesToWrite(), 0);
  clock.advance(1);  // (4 + 258) bytes take 68.23 ms
  EXPECT_EQ(line->bytesAvailable(), 258);
}

TEST(PacingTest, WaitingMovesTheVirtualClockToTheNextByteOnly) {
  VirtualClock clock;
  auto line = pacedLine(clock);
  // Nothing on the way: the whole wait passes.
  EXPECT_FALSE(line->waitForInput(250));
  EXPECT_EQ(clock.elapsedMs(), 250);

  line->write(readVersionCommand().constData(), 2);
  ASSERT_TRUE(line->waitForInput(1000));
  EXPECT_EQ(clock.elapsedMs(), 251);  // command and first reply byte: 0.78 ms, rounded up
  // Bytes already there do not end a wait: it lasts until more have come.
  const qint64 first = line->bytesAvailable();
  ASSERT_TRUE(line->waitForInput(1000));
  EXPECT_GT(line->bytesAvailable(), first);
  EXPECT_EQ(clock.elapsedMs(), 252);
  const QByteArray reply = transact(*line, {}, 8);
  EXPECT_EQ(reply.size(), 8);
  EXPECT_EQ(clock.elapsedMs(), 253);  // 10 bytes: 2.6 ms
}

TEST(PacingTest, BackToBackBlockReadsTakeTheirWireTime) {
  VirtualClock clock;
  auto line = pacedLine(clock);
  constexpr int Blocks = 100;
  for (int i = 0; i < Blocks; ++i) ASSERT_EQ(transact(*line, readBlockCommand(101 + i), 258).size(), 258);
  // Per block 262 bytes on the wire plus at most one millisecond of clock rounding.
  EXPECT_GE(clock.elapsedMs(), qint64(Blocks * 262 * ByteMs));
  EXPECT_LE(clock.elapsedMs(), qint64(Blocks * (262 * ByteMs + 1)));
}

TEST(PacingTest, PurgedOutputNeverReachesTheInstrument) {
  VirtualClock clock;
  auto line = pacedLine(clock);
  line->write(readScreenCommand().constData(), 4);
  line->purgeOutput();
  EXPECT_FALSE(line->waitForInput(100));
  EXPECT_EQ(static_cast<SimulatorLine&>(*line).simulator()->served().screens, 0);
}

TEST(PacingTest, UnpacedRepliesAreThereAtOnce) {
  VirtualClock clock;
  auto line = makeSimulatorLine("demo", clock);
  line->open();
  line->write(readBlockCommand(300).constData(), 4);
  EXPECT_EQ(line->bytesAvailable(), 258);
  EXPECT_EQ(line->bytesToWrite(), 0);
  EXPECT_EQ(clock.elapsedMs(), 0);
}

}  // namespace
}  // namespace dalvo::sim
