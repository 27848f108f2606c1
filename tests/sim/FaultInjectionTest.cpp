// Seeded faults on the simulator's replies: the same seed damages the same replies, a damaged
// reply never passes as a good one, and each kind of fault looks as it should on the line.
#include <gtest/gtest.h>

#include "sim/SimulatorLine.h"
#include "SimTestSupport.h"

namespace dalvo::sim {
namespace {

using namespace test;

struct FaultyLine {
  std::unique_ptr<SerialLine> line;
  Simulator* sim = nullptr;
};

FaultyLine openLine(VirtualClock& clock, const FaultConfig& faults) {
  SimulatorOptions options;
  options.faults = faults;
  FaultyLine run{makeSimulatorLine("demo", clock, options), nullptr};
  run.sim = static_cast<SimulatorLine&>(*run.line).simulator().get();
  EXPECT_EQ(run.line->open(), OpenResult::Ok);
  return run;
}

// Reads blocks as the program would: drain, command, wait for the whole reply or a stall.
// Returns the replies as received.
std::vector<QByteArray> readBlocks(SerialLine& line, int count) {
  std::vector<QByteArray> replies;
  for (int i = 0; i < count; ++i) {
    line.purgeInput();
    replies.push_back(transact(line, readBlockCommand(101 + i % 50), 258));
  }
  return replies;
}

TEST(FaultInjectionTest, SameSeedGivesTheSameFaultsAndAnotherSeedOthers) {
  auto replies = [](std::uint64_t seed) {
    VirtualClock clock;
    FaultyLine run = openLine(clock, {0.3, seed});
    auto r = readBlocks(*run.line, 200);
    return std::make_pair(r, clock.elapsedMs());
  };
  const auto a = replies(7), b = replies(7), c = replies(8);
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
  EXPECT_NE(a.first, c.first);
}

TEST(FaultInjectionTest, DamagedRepliesNeverPassTheCheck) {
  VirtualClock clock;
  FaultyLine run = openLine(clock, {0.5, 42});
  const auto replies = readBlocks(*run.line, 400);
  int good = 0, rejected = 0;
  for (std::size_t i = 0; i < replies.size(); ++i) {
    const int block = 101 + int(i % 50);
    const QByteArray& r = replies[i];
    // Judged as the program judges: complete and with a matching check.
    if (r.size() == 258 && checkMatches(readBlockCommand(block), r)) {
      ++good;
      const Block& truth = run.sim->instrument().block(block);
      EXPECT_EQ(r.left(256), QByteArray(reinterpret_cast<const char*>(truth.data()), 256)) << "reply " << i;
    } else {
      ++rejected;
    }
  }
  const FaultCounts counts = run.sim->faults().counts();
  EXPECT_GT(counts.dropped, 0);
  EXPECT_GT(counts.corrupted, 0);
  EXPECT_GT(counts.delayed, 0);
  EXPECT_GT(counts.truncated, 0);
  // Every fault but a short delay costs the reply; the rate holds roughly.
  EXPECT_NEAR(double(counts.dropped + counts.corrupted + counts.delayed + counts.truncated) / counts.replies, 0.5, 0.07);
  EXPECT_GE(rejected, counts.dropped + counts.corrupted + counts.truncated);
  EXPECT_GT(good, 100);
}

TEST(FaultInjectionTest, EveryCorruptionOfEveryReplyKindIsDetectable) {
  VirtualClock clock;
  FaultyLine run = openLine(clock, {0, 1});
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    run.sim->faults().configure({0, seed});
    for (int kind = 0; kind < 4; ++kind) {
      run.sim->faults().forceNext(FaultKind::Corrupt);
      run.line->purgeInput();
      switch (kind) {
        case 0: EXPECT_FALSE(checkMatches(readVersionCommand(), transact(*run.line, readVersionCommand(), 8))); break;
        case 1: EXPECT_FALSE(checkMatches(readParamsCommand(), transact(*run.line, readParamsCommand(), 34))); break;
        case 2: EXPECT_FALSE(checkMatches({}, transact(*run.line, readScreenCommand(), 1026))); break;
        default: EXPECT_NE(transact(*run.line, pressKeyCommand(70), 2), bytes({0x09, 70})); break;
      }
    }
  }
}

TEST(FaultInjectionTest, EachFaultKindShowsOnTheLine) {
  VirtualClock clock;
  FaultyLine run = openLine(clock, {});
  Simulator& sim = *run.sim;

  sim.faults().forceNext(FaultKind::Drop);
  qint64 t0 = clock.elapsedMs();
  EXPECT_EQ(transact(*run.line, readVersionCommand(), 8), QByteArray());
  EXPECT_EQ(clock.elapsedMs() - t0, 1000);  // nothing came: given up after the stall time

  // A reply stopping after 100 of 258 bytes.
  sim.faults().forceNext(FaultKind::Truncate, 100);
  EXPECT_EQ(transact(*run.line, readBlockCommand(200), 258).size(), 100);

  // A late reply: nothing for 700 ms, then all of it.
  sim.faults().forceNext(FaultKind::Delay, 700);
  run.line->write(readParamsCommand().constData(), 2);
  t0 = clock.elapsedMs();
  EXPECT_FALSE(run.line->waitForInput(699));
  EXPECT_TRUE(run.line->waitForInput(1000));
  EXPECT_EQ(clock.elapsedMs() - t0, 700);
  EXPECT_EQ(run.line->bytesAvailable(), 34);
  run.line->purgeInput();

  // Faults can be limited to some kinds.
  FaultConfig onlyDrops{1.0, 3};
  onlyDrops.corrupt = onlyDrops.delay = onlyDrops.truncate = false;
  sim.faults().configure(onlyDrops);
  readBlocks(*run.line, 10);
  EXPECT_EQ(sim.faults().counts().dropped, 10);
  EXPECT_EQ(sim.served().blocks, 11);  // the instrument saw every command
}

}  // namespace
}  // namespace dalvo::sim
