// Opening a single-column graph on a 65 535-sample column of a 16-channel process: reading the
// column alone, loading it into the graph, and the window up to its first painted chart.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "alarms/LimitsFile.h"
#include "desktop/RefreshRegistry.h"
#include "graphs/SingleColumnGraph.h"
#include "graphs/chart/ui/ChartView.h"
#include "graphs/ui/GraphWindow.h"
#include "store/ChannelReader.h"
#include "store/ProcessStore.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"

using namespace dalvo;

namespace {

// The count is repeated as Point=65535 in the parameter text that BigProcess writes, so change
// both together.
constexpr int kSamples = 65535;
constexpr int kChannels = 16;

struct BigProcess {
  QTemporaryDir dir;
  // This initialiser calls dir.filePath, so dir must stay declared above ini.
  QString ini = dir.filePath(QStringLiteral("Data/200201_1200.ini"));
  BigProcess() {
    QDir().mkpath(dir.filePath(QStringLiteral("Data")));
    QDir().mkpath(dir.filePath(QStringLiteral("Config")));
    QFile params(ini);
    params.open(QIODevice::WriteOnly);
    params.write("[ProcParam]\r\nStartTime=12:00:00\r\nStartDay=1\r\nStartMonth=2\r\nStartYear=2020\r\nPoint=65535\r\n"
                 "Period=10 sec\r\nAdapter01=0,0,0,0,0,0,0,0,0\r\nAdapter02=0,0,0,0,0,0,0,0,0\r\n");
    std::vector<float> rows;
    rows.reserve(std::size_t(kSamples) * kChannels);
    // Values are laid out sample by sample: channel c of sample i sits at index i * 16 + c. Each
    // channel runs 100 samples ahead of the one before, so sample 0 of channel 3 is 20 + 5 *
    // sin(300 / 700), about 22.08.
    for (int i = 0; i < kSamples; ++i)
      for (int c = 0; c < kChannels; ++c) rows.push_back(20 + 5 * std::sin((i + c * 100) / 700.0f));
    QFile samples(SampleFilePath(ini));
    samples.open(QIODevice::WriteOnly);
    samples.write(reinterpret_cast<const char*>(rows.data()), qint64(rows.size() * sizeof(float)));
  }
};

// The first call writes the files, so each benchmark calls this before its timed loop starts.
BigProcess& process() {
  static BigProcess p;
  return p;
}

void BM_ReadColumn(benchmark::State& state) {
  const ProcessFile file = ProcessFile::read(process().ini);
  for (auto _ : state) {
    // The reader is built anew in each iteration, so its construction is timed with the read.
    ChannelReader column(file, 3);
    benchmark::DoNotOptimize(column.readAll().size());
  }
}
BENCHMARK(BM_ReadColumn)->Unit(benchmark::kMillisecond);

void BM_LoadColumnIntoGraph(benchmark::State& state) {
  const IniFile scale(process().dir.filePath(QStringLiteral("Config/Scale.ini")));
  const LimitsFile limits(process().dir.filePath(QStringLiteral("Config/Alarm.ini")));
  for (auto _ : state) {
    chart::Chart chart;
    // The graph is given the chart by name, and the chart is declared first so that it is
    // destroyed last.
    SingleColumnGraph graph(chart);
    graph.open(process().ini, {0x01, 3, 0, 3}, scale, limits, UnitSettings{});
    graph.loadNewSamples(UnitSettings{});
    benchmark::DoNotOptimize(graph.valueLine().count());
  }
}
BENCHMARK(BM_LoadColumnIntoGraph)->Unit(benchmark::kMillisecond);

void BM_OpenWindowToFirstPaint(benchmark::State& state) {
  RefreshRegistry registry;
  ScriptedPrompter prompter;
  GraphWindow::Opening o;
  o.paths = ProgramPaths(process().dir.path());
  o.processFile = process().ini;
  o.channel = {0x01, 3, 0, 3};
  for (auto _ : state) {
    auto* window = new GraphWindow(o, registry, prompter);
    window->resize(800, 500);
    window->redrawTick();
    // grab() renders the view into a pixmap at once, so the window need not be shown and no event
    // loop has to run.
    benchmark::DoNotOptimize(window->chartView().grab());
    // Pausing keeps the window's destruction out of the measured time.
    state.PauseTiming();
    delete window;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenWindowToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this must come first;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
