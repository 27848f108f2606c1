// A whole download of the "big" scenario (one process of 60 000 samples, 3 750 data blocks)
// from the simulator paced at 38 400 bit/s on the real clock: its time against the wire-time
// bound (every command and reply byte at 10 bits); and the peak resident memory of downloads
// of a small and a ten times larger process.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

#include "device/acquisition/DeviceCore.h"
#include "device/acquisition/DeviceObserver.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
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

void BM_DownloadBigPaced(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir home;
    const ProgramPaths paths(home.path());
    SystemClock clock;
    sim::SimulatorOptions options;
    options.pace = true;
    auto simulator = sim::makeSimulator("big", clock, options);
    ScriptedPrompter prompter;
    SilentDeviceObserver observer;
    DeviceCore core(paths, clock, prompter, observer, [&](const QString& name, Clock&) -> std::unique_ptr<SerialLine> {
      return std::make_unique<sim::SimulatorLine>(simulator, name);
    });
    if (core.link.ConnectDevice("sim:big") != ConnectOutcome::Connected || !core.RunLinkCheck(20000)) {
      state.SkipWithError("no link to the simulator");
      return;
    }
    core.acquisition.StartAfterLink();

    const sim::ServedCommands before = simulator->served();
    const long peakBefore = peakRssKb();
    const auto start = std::chrono::steady_clock::now();
    core.acquisition.tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long peakAfter = peakRssKb();
    const sim::ServedCommands after = simulator->served();

    if (core.acquisition.LastOutcome() != PassOutcome::Completed) {
      state.SkipWithError("the download did not complete");
      return;
    }
    const double bytes = double(after.blocks - before.blocks) * (4 + 258) + double(after.params - before.params) * (2 + 34) +
                         double(after.version - before.version) * (2 + 8);
    const double wireSeconds = bytes * 10 / 38400.0;
    qint64 stored = 0;
    for (const QFileInfo& f : QDir(paths.dataDir()).entryInfoList({"*.bin"})) stored += f.size();
    state.SetIterationTime(seconds);
    state.counters["blocks"] = after.blocks - before.blocks;
    state.counters["wire_s"] = wireSeconds;
    state.counters["time_over_wire"] = seconds / wireSeconds;
    state.counters["stored_KiB"] = double(stored) / 1024;
    state.counters["peak_rss_growth_KiB"] = double(peakAfter - peakBefore);
  }
}
BENCHMARK(BM_DownloadBigPaced)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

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
