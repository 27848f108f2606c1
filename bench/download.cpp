// Whole downloads of the "big" scenario (one process of 60 000 samples, 3 750 data blocks) and
// of 50 small processes (also read again over their stored pairs):
//  - paced at 38 400 bit/s on the real clock: its time against the wire-time bound (every
//    command and reply byte at 10 bits);
//  - unpaced on a virtual clock (replies at once, the protocol's pauses, 5 ms before each block,
//    cost no real time): the time the program itself takes, its work and its disk writes;
// each with the store's syncs to stable storage done (syncs:1) and skipped (syncs:0, the write
// path unchanged but for the fsync calls; `syncs` counts those skipped). Unpaced figures vary
// with the machine's load: run them with --benchmark_repetitions=N and read the medians.
// Last, the peak resident memory of downloads of a small and a ten times larger process.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>

#include "device/acquisition/DeviceCore.h"
#include "device/acquisition/DeviceObserver.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/WriteLayer.h"
#include "sim/Scenarios.h"
#include "sim/Simulator.h"
#include "sim/SimulatorLine.h"

using namespace dalvo;

namespace {

// Peak resident set size of this process so far, in KiB.
long peakRssKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The instruments downloaded: the big scenario, or `count` small processes (where the syncs of
// each stored process weigh most).
std::unique_ptr<sim::Instrument> bigInstrument(Clock& clock) { return sim::makeScenario("big", clock); }

std::unique_ptr<sim::Instrument> manyProcesses(Clock& clock, int count, int samples) {
  auto instrument = sim::makeScenario("empty", clock);
  for (int i = 0; i < count; ++i) {
    const sim::StartFields start{0, 0, std::uint8_t(i % 24), std::uint8_t(1 + i / 24), 5, 24};
    instrument->addProcess({start, 0x0A, {{0x01, 0, {0, 0, 19}}, {0x02, 0, {130}}}, samples, std::uint32_t(i + 1)});
  }
  return instrument;
}

// One download into a fresh program folder (on the disk /tmp is on, so syncs cost what they
// cost there), timed from the first tick of the pass to its end. `replacing`: the processes are
// downloaded once untimed, and the timed pass reads them all again ("Retry Read"), so every
// stored pair is replaced, through the commit record.
void download(benchmark::State& state, bool pace, const std::function<std::unique_ptr<sim::Instrument>(Clock&)>& instrument,
              bool replacing = false) {
  const bool syncs = state.range(0) != 0;
  for (auto _ : state) {
    QTemporaryDir home;
    const ProgramPaths paths(home.path());
    std::unique_ptr<Clock> clockOwner;
    if (pace)
      clockOwner = std::make_unique<SystemClock>();
    else
      clockOwner = std::make_unique<VirtualClock>();
    Clock& clock = *clockOwner;
    sim::SimulatorOptions options;
    options.pace = pace;
    auto simulator = std::make_shared<sim::Simulator>(clock, instrument(clock), options);
    ScriptedPrompter prompter;
    SilentDeviceObserver observer;
    DeviceCore core(paths, clock, prompter, observer, [&](const QString& name, Clock&) -> std::unique_ptr<SerialLine> {
      return std::make_unique<sim::SimulatorLine>(simulator, name);
    });
    if (core.link.ConnectDevice("sim") != ConnectOutcome::Connected || !core.RunLinkCheck(20000)) {
      state.SkipWithError("no link to the simulator");
      return;
    }
    core.acquisition.StartAfterLink();
    if (replacing) {
      core.acquisition.tick();
      core.acquisition.retryRead();
    }

    // Without syncs, the write layer answers them at once and counts them.
    std::atomic<int> syncsSkipped{0};
    std::optional<writelayer::ScopedFaults> noSyncs;
    if (!syncs) {
      writelayer::FaultPlan plan;
      plan.skipSyncs = true;
      plan.beforeStep = [&](WriteStep step, const QString&) {
        if (step == WriteStep::SyncFile || step == WriteStep::SyncFolder) ++syncsSkipped;
        return true;
      };
      noSyncs.emplace(std::move(plan));
    }

    const sim::ServedCommands before = simulator->served();
    const long peakBefore = peakRssKb();
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    core.acquisition.tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = processCpuSeconds() - cpuStart;
    const long peakAfter = peakRssKb();
    const sim::ServedCommands after = simulator->served();
    noSyncs.reset();

    if (core.acquisition.LastOutcome() != PassOutcome::Completed) {
      state.SkipWithError("the download did not complete");
      return;
    }
    qint64 stored = 0;
    for (const QFileInfo& f : QDir(paths.dataDir()).entryInfoList({"*.bin"})) stored += f.size();
    state.SetIterationTime(seconds);
    state.counters["blocks"] = after.blocks - before.blocks;
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["stored_KiB"] = double(stored) / 1024;
    state.counters["peak_rss_growth_KiB"] = double(peakAfter - peakBefore);
    if (!syncs) state.counters["syncs"] = syncsSkipped.load();
    if (pace) {
      const double bytes = double(after.blocks - before.blocks) * (4 + 258) +
                           double(after.params - before.params) * (2 + 34) + double(after.version - before.version) * (2 + 8);
      const double wireSeconds = bytes * 10 / 38400.0;
      state.counters["wire_s"] = wireSeconds;
      state.counters["time_over_wire"] = seconds / wireSeconds;
    }
  }
}

void BM_DownloadBigPaced(benchmark::State& state) { download(state, true, bigInstrument); }
BENCHMARK(BM_DownloadBigPaced)->ArgName("syncs")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_DownloadBigUnpaced(benchmark::State& state) { download(state, false, bigInstrument); }
BENCHMARK(BM_DownloadBigUnpaced)->ArgName("syncs")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// 50 processes of 100 samples (about 30 s on the wire), and of 1 200 samples unpaced (as many
// samples as the big process).
void BM_DownloadManyPaced(benchmark::State& state) {
  download(state, true, [](Clock& clock) { return manyProcesses(clock, 50, 100); });
}
BENCHMARK(BM_DownloadManyPaced)->ArgName("syncs")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_DownloadManyUnpaced(benchmark::State& state) {
  download(state, false, [](Clock& clock) { return manyProcesses(clock, 50, 1200); });
}
BENCHMARK(BM_DownloadManyUnpaced)->ArgName("syncs")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 50 processes read again over their stored pairs: each replacement writes the commit
// record besides the pair.
void BM_RereadManyUnpaced(benchmark::State& state) {
  download(state, false, [](Clock& clock) { return manyProcesses(clock, 50, 1200); }, true);
}
BENCHMARK(BM_RereadManyUnpaced)->ArgName("syncs")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak memory against the length of the process: processes of 6 000 and then 60 000 samples of
// four values, downloaded on a virtual clock (no waiting). A download that held the process in
// memory would raise the peak by about the larger process's size; a streaming one by nothing.
void BM_DownloadPeakMemory(benchmark::State& state) {
  const int samples = int(state.range(0));
  for (auto _ : state) {
    QTemporaryDir home;
    const ProgramPaths paths(home.path());
    VirtualClock clock;
    auto simulator = std::make_shared<sim::Simulator>(clock, std::make_unique<sim::Instrument>(clock));
    simulator->instrument().addProcess({{0, 0, 0, 1, 9, 23}, 0x0A, {{0x01, 0, {0, 0, 19}}, {0x02, 0, {130}}}, samples, 21});
    ScriptedPrompter prompter;
    SilentDeviceObserver observer;
    DeviceCore core(paths, clock, prompter, observer, [&](const QString& name, Clock&) -> std::unique_ptr<SerialLine> {
      return std::make_unique<sim::SimulatorLine>(simulator, name);
    });
    if (core.link.ConnectDevice("sim") != ConnectOutcome::Connected || !core.RunLinkCheck(20000)) {
      state.SkipWithError("no link to the simulator");
      return;
    }
    core.acquisition.StartAfterLink();
    const long peakBefore = peakRssKb();
    core.acquisition.tick();
    const long peakAfter = peakRssKb();
    qint64 stored = 0;
    for (const QFileInfo& f : QDir(paths.dataDir()).entryInfoList({"*.bin"})) stored += f.size();
    state.counters["stored_KiB"] = double(stored) / 1024;
    state.counters["peak_rss_growth_KiB"] = double(peakAfter - peakBefore);
    state.counters["peak_rss_KiB"] = double(peakAfter);
  }
}
BENCHMARK(BM_DownloadPeakMemory)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
