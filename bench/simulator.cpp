// Costs of the instrument simulator: building each scenario, serving one block unpaced, and the
// share of the wire limit a reader reaches on a paced line with the program's 5 ms pause per block.
#include <benchmark/benchmark.h>

#include "sim/Scenarios.h"
#include "sim/SimulatorLine.h"

namespace {

using namespace dalvo;

const char* const scenarios[] = {"demo", "wrap", "big", "empty"};

void BM_BuildScenario(benchmark::State& state) {
  const char* name = scenarios[state.range(0)];
  for (auto _ : state) {
    VirtualClock clock;
    auto instrument = sim::makeScenario(name, clock);
    benchmark::DoNotOptimize(instrument.get());
  }
  state.SetLabel(name);
}
BENCHMARK(BM_BuildScenario)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

QByteArray blockCommand(int block) {
  QByteArray c;
  for (int b : {0x03, 0xFC, block & 0xFF, block >> 8}) c.append(char(b));
  return c;
}

void BM_ServeBlockUnpaced(benchmark::State& state) {
  VirtualClock clock;
  auto line = makeSimulatorLine("big", clock);
  line->open();
  char reply[258];
  int block = 101;
  for (auto _ : state) {
    const QByteArray command = blockCommand(block);
    line->write(command.constData(), command.size());
    benchmark::DoNotOptimize(line->read(reply, sizeof reply));
    block = block == 4000 ? 101 : block + 1;
  }
  state.SetBytesProcessed(state.iterations() * 256);
}
BENCHMARK(BM_ServeBlockUnpaced);

// Reads blocks as the protocol does: a 5 ms pause, the command, then waiting for the whole
// 258-byte reply. Reports the wire time over the virtual time spent (the pause caps it at 0.93).
void BM_PacedBlockReadsWireShare(benchmark::State& state) {
  VirtualClock clock;
  sim::SimulatorOptions options;
  options.pace = true;
  auto line = makeSimulatorLine("big", clock, options);
  line->open();
  char reply[258];
  qint64 blocks = 0;
  const qint64 start = clock.elapsedMs();
  for (auto _ : state) {
    clock.sleepMs(5);
    const QByteArray command = blockCommand(101 + int(blocks % 3000));
    line->write(command.constData(), command.size());
    while (line->bytesAvailable() < 258 && line->waitForInput(1000)) {
    }
    benchmark::DoNotOptimize(line->read(reply, sizeof reply));
    ++blocks;
  }
  const double wireMs = double(blocks) * 262 * 10 * 1000 / 38400;
  state.counters["wire_share"] = wireMs / double(clock.elapsedMs() - start);
}
BENCHMARK(BM_PacedBlockReadsWireShare)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
