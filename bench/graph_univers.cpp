// The multi-column graph on the largest process the instrument records (65 535 samples x 256
// channels, 67 MB of samples) against a 1 000-sample one: opening with the default set (every
// channel a series) up to the first drawn chart, with the resident memory it adds; a redraw of
// each; and a refresh after 10 appended samples, counting the rows it reads.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "graphs/MultiColumnGraph.h"
#include "model/TextContext.h"
#include "model/ProgramPaths.h"
#include "platform/Cp1251.h"

using namespace dalvo;

namespace {

constexpr int kChannels = 256;
const QSize kSize(800, 500);

long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// A store with one process of `samples` rows of 256 temperature channels.
struct Store {
  explicit Store(int samples) : paths(dir.path()) {
    QDir().mkpath(paths.dataDir());
    QDir().mkpath(paths.configDir());
    writeIni(samples);
    appendRows(0, samples);
  }
  QString ini() const { return paths.processFile(QStringLiteral("200201_1200.ini")); }
  QString bin() const { return paths.processFile(QStringLiteral("200201_1200.bin")); }
  void writeIni(int point) const {
    QString text = QStringLiteral("[ProcParam]\r\nStartTime=12:00:00\r\nStartDay=1\r\nStartMonth=2\r\nStartYear=2020\r\n"
                                  "Point=%1\r\nPeriod=10 sec\r\n").arg(point);
    for (int a = 1; a <= kChannels / 8; ++a)
      text += QStringLiteral("Adapter%1=0,4,4,4,4,4,4,4,4\r\n").arg(a, 2, 10, QLatin1Char('0'));
    QFile f(ini());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(toCp1251(text));
  }
  void appendRows(int first, int count) const {
    QFile f(bin());
    f.open(QIODevice::Append);
    std::vector<float> row(kChannels);
    for (int k = first; k < first + count; ++k) {
      for (int c = 0; c < kChannels; ++c) row[std::size_t(c)] = float(20 + c * 0.1 + 3 * std::sin((k + 37 * c) / 700.0));
      f.write(reinterpret_cast<const char*>(row.data()), qint64(row.size() * 4));
    }
  }
  QTemporaryDir dir;
  ProgramPaths paths;
};

Store& bigStore() {
  static Store store(65535);
  return store;
}
Store& smallStore() {
  static Store store(1000);
  return store;
}

struct OpenGraph {
  explicit OpenGraph(Store& store) {
    chart.setSize(kSize);
    graph.open(store.ini());
    graph.buildSet(SeriesOfSet(GraphSetFile(store.paths, 1), graph.channels(), TextContext{}));
    graph.loadNewSamples(UnitSettings{});
  }
  void draw(QImage& image) {
    QPainter painter(&image);
    chart.render(painter, image.rect());
  }
  chart::Chart chart;
  MultiColumnGraph graph{chart};
};

// range(0): samples of the process. Reading every row, building 256 series, the first drawing.
void BM_OpenDefaultSet(benchmark::State& state) {
  Store& store = state.range(0) == 65535 ? bigStore() : smallStore();
  const double fileBytes = double(QFile(store.bin()).size());
  QImage image(kSize, QImage::Format_RGB32);
  double growth = 0;
  for (auto _ : state) {
    const long before = residentBytes();
    auto open = std::make_unique<OpenGraph>(store);
    open->draw(image);
    // Later iterations reuse the heap the first one grew.
    growth = std::max(growth, double(residentBytes() - before));
    state.PauseTiming();
    open.reset();
    state.ResumeTiming();
  }
  state.counters["rss_growth_MB"] = growth / 1e6;
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["growth_per_file"] = growth / fileBytes;
}
BENCHMARK(BM_OpenDefaultSet)->Arg(65535)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RedrawDefaultSet(benchmark::State& state) {
  Store& store = state.range(0) == 65535 ? bigStore() : smallStore();
  OpenGraph open(store);
  QImage image(kSize, QImage::Format_RGB32);
  for (auto _ : state) open.draw(image);
}
BENCHMARK(BM_RedrawDefaultSet)->Arg(1000)->Arg(65535)->Unit(benchmark::kMillisecond);

// Ten samples appended to a process of 256 channels growing to 65 535 samples: the rows read and
// the time of the refresh.
void BM_RefreshAfterTenSamples(benchmark::State& state) {
  int point = 65535 - 10 * 5;
  Store store(point);
  OpenGraph open(store);
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store.appendRows(point, 10);
    point += 10;
    store.writeIni(point);
    const qint64 before = open.graph.rowsRead();
    state.ResumeTiming();
    open.graph.loadNewSamples(UnitSettings{});
    rows = open.graph.rowsRead() - before;
  }
  state.counters["rows_read"] = double(rows);
}
BENCHMARK(BM_RefreshAfterTenSamples)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
