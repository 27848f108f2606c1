// How long a long dalvo-cli command takes to end after SIGINT: from the signal to the end of the
// process, for each command caught at work (the temporary of the file it writes open, its output
// flowing, its sample file open). The floor is half a second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <csignal>

#include "support/BusyCommands.h"

using namespace dalvo::test;

namespace {

BusyStore& store() {
  static BusyStore s;
  return s;
}

void BM_StopAfterSigint(benchmark::State& state) {
  const BusyCommand command = store().commands()[std::size_t(state.range(0))];
  state.SetLabel(command.what);
  for (auto _ : state) {
    QProcess p;
    if (!store().startAtWork(p, command)) {
      state.SkipWithError("the command was never seen at work");
      return;
    }
    const qint64 ms = BusyStore::stop(p, SIGINT);
    if (ms < 0 || p.exitCode() != 130) {
      state.SkipWithError("the command did not stop on the signal");
      return;
    }
    state.SetIterationTime(double(ms) / 1000);
  }
}
BENCHMARK(BM_StopAfterSigint)->DenseRange(0, 7)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
