// ReadBlock throughput against the simulator paced at 38 400 bit/s on the real clock, as a
// fraction of the wire limit (4 command + 258 reply bytes per block, 10 bits per byte).
#include "device/acquisition/DeviceObserver.h"
#include "device/line/SerialComm.h"
#include "device/protocol/Protocol.h"
#include "platform/Clock.h"
#include "sim/SimulatorLine.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace dalvo;

namespace {

void BM_ReadBlockPaced(benchmark::State& state) {
  SystemClock clock;
  sim::SimulatorOptions options;
  options.pace = true;
  auto simulator = sim::makeSimulator("big", clock, options);
  // The factory captures the simulator by reference, so the simulator is declared before comm and
  // outlives it.
  SerialComm comm(clock, [&](const QString& name, Clock&) -> std::unique_ptr<SerialLine> {
    return std::make_unique<sim::SimulatorLine>(simulator, name);
  });
  ApplyInstrumentPortSettings(comm);
  comm.SetDeviceName("sim:big");
  comm.Open();
  SilentDeviceObserver observer;
  DeviceProtocol protocol(comm, clock, observer);

  int block = 101, failed = 0;
  long long blocks = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    protocol.Receive().Reset();
    // The number advances even when a read fails, so 100 iterations ask for blocks 101 to 200 once
    // each.
    if (!protocol.ReadBlock(block++)) ++failed;
    ++blocks;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // One block is (4 + 258) * 10 = 2620 bits, about 68.2 ms on the wire. Failed reads count here
  // too, so read wire_fraction together with failed.
  const double wireSeconds = double(blocks) * (4 + BlockReplyLength) * 10 / 38400.0;
  state.counters["wire_fraction"] = wireSeconds / seconds;
  state.counters["ms_per_block"] = seconds * 1000 / double(blocks);
  state.counters["failed"] = failed;
}
// Real time is used because a paced read mostly waits, which CPU time would not show.
BENCHMARK(BM_ReadBlockPaced)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
