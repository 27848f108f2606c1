// The multi-column graph on the largest process the instrument records (65 535 samples x 256
// channels, 67 MB of samples) against a 1 000-sample one: opening with the default set (every
// channel a series) up to the first drawn chart, with the resident memory it adds; a redraw of
// each; and a refresh after 10 appended samples, counting the rows it reads.
// Beside the jobs, their floors on the same data, measured in the same run: reading the sample
// file; the whole graph as a PNG (dalvo-cli graph --set 1) against reading the file, a min/max
// per pixel column of every channel and encoding the same picture; the series build against two
// readings of the file; a redraw of the unchanged view against filling the image and writing the
// same spans into its scan lines.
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
#include <limits>
#include <memory>
#include <unistd.h>

#include "graphs/MultiColumnGraph.h"
#include "graphs/chart/ChartFile.h"
#include "graphs/chart/ColumnReduction.h"
#include "graphs/chart/LineSpans.h"
#include "graphs/chart/PointMarkBatch.h"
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
    // Written back before anything is measured: a read racing the write-back of 67 MB of
    // fresh pages takes several times as long.
    ::sync();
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
  explicit OpenGraph(Store& store, QSize size = kSize) {
    chart.setSize(size);
    graph.open(store.ini());
    graph.buildSet(SeriesOfSet(GraphSetFile(store.paths, 1), graph.channels(), TextContext{}));
    graph.loadNewSamples(UnitSettings{});
    graph.updateTimeAxis();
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

// The floors' reading of the sample file: whole blocks, as large as the program's row blocks,
// each word touched once (summed) so the read is not the only work the compiler keeps.
constexpr qint64 kReadBlock = 32 * 1024;

std::uint64_t readWholeFile(const QString& path, std::vector<char>& buffer) {
  QFile file(path);
  file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  std::uint64_t sum = 0;
  qint64 got = 0;
  while ((got = file.read(buffer.data(), qint64(buffer.size()))) > 0)
    for (qint64 i = 0; i < got; i += 64) sum += std::uint8_t(buffer[std::size_t(i)]);
  return sum;
}

void BM_ReadSampleFile_65535x256(benchmark::State& state) {
  std::vector<char> buffer(kReadBlock);
  for (auto _ : state) benchmark::DoNotOptimize(readWholeFile(bigStore().bin(), buffer));
  state.SetBytesProcessed(state.iterations() * QFile(bigStore().bin()).size());
}
BENCHMARK(BM_ReadSampleFile_65535x256)->Unit(benchmark::kMillisecond);

// Every sample of every channel into the chart's series (target: at most two readings of the file).
void BM_BuildSeries_65535x256(benchmark::State& state) {
  for (auto _ : state) {
    chart::Chart chart;
    MultiColumnGraph graph(chart);
    graph.open(bigStore().ini());
    graph.buildSet(SeriesOfSet(GraphSetFile(bigStore().paths, 1), graph.channels(), TextContext{}));
    graph.loadNewSamples(UnitSettings{});
    benchmark::DoNotOptimize(chart.series(255).count());
  }
}
BENCHMARK(BM_BuildSeries_65535x256)->Unit(benchmark::kMillisecond);

const QSize kPictureSize(1000, 600);

// dalvo-cli graph --set 1 of the whole process: read, build, draw, PNG written.
void BM_WholeGraphToPng_65535x256(benchmark::State& state) {
  const QString png = bigStore().dir.filePath(QStringLiteral("graph.png"));
  for (auto _ : state) {
    OpenGraph open(bigStore(), kPictureSize);
    if (chart::saveChart(open.chart, png, kPictureSize).failed()) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_WholeGraphToPng_65535x256)->Unit(benchmark::kMillisecond);

// Its floor: the file read once, the smallest and largest value of every channel in each of
// 1 000 pixel columns, and the same picture encoded as PNG and written.
void BM_WholeGraphFloor_65535x256(benchmark::State& state) {
  const QString png = bigStore().dir.filePath(QStringLiteral("floor.png"));
  QImage picture;
  {
    OpenGraph open(bigStore(), kPictureSize);
    picture = open.chart.toImage(kPictureSize);
  }
  constexpr int kColumns = 1000, kRows = 65535;
  std::vector<float> low(std::size_t(kColumns) * kChannels), high(low.size());
  std::vector<float> buffer(kReadBlock / 4);
  for (auto _ : state) {
    std::fill(low.begin(), low.end(), std::numeric_limits<float>::infinity());
    std::fill(high.begin(), high.end(), -std::numeric_limits<float>::infinity());
    QFile file(bigStore().bin());
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    qint64 row = 0, got = 0;
    while ((got = file.read(reinterpret_cast<char*>(buffer.data()), kReadBlock)) > 0) {
      for (qint64 r = 0; r < got / (4 * kChannels); ++r, ++row) {
        const std::size_t column = std::size_t(row * kColumns / kRows) * kChannels;
        const float* v = buffer.data() + r * kChannels;
        for (int c = 0; c < kChannels; ++c) {
          low[column + std::size_t(c)] = std::min(low[column + std::size_t(c)], v[c]);
          high[column + std::size_t(c)] = std::max(high[column + std::size_t(c)], v[c]);
        }
      }
    }
    benchmark::DoNotOptimize(low.data());
    benchmark::DoNotOptimize(high.data());
    QFile out(png);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!picture.save(&out, "PNG")) state.SkipWithError("not encoded");
  }
}
BENCHMARK(BM_WholeGraphFloor_65535x256)->Unit(benchmark::kMillisecond);

// The floor of a redraw of the unchanged default set: the image filled and the same line spans
// and mark bands of every series (as the chart reduces them) written into its scan lines,
// nothing else.
void BM_RedrawFloor_65535x256(benchmark::State& state) {
  OpenGraph open(bigStore());
  QImage image(kSize, QImage::Format_RGB32);
  open.draw(image);
  const QRect plot = open.chart.plotRect();
  struct Spans {
    QRgb color;
    std::vector<QRect> rects;
  };
  std::vector<Spans> all;
  for (int i = 0; i < open.chart.seriesCount(); ++i) {
    const chart::ChartSeries& s = open.chart.series(i);
    const chart::ChartAxis& x = open.chart.bottomAxis();
    const chart::ChartAxis& y = open.chart.axis(s.verticalAxis);
    const auto columns = chart::reduceToColumns(s, x, y, plot, chart::visiblePoints(s, x));
    all.push_back({s.color.rgb(), chart::spanRects(chart::lineSpans(columns, 1).spans, 1)});
    if (!s.pointMarks.visible) continue;
    QPainter painter(&image);
    const chart::PointMarkBatch marks(painter, s.pointMarks, s.color);
    chart::PointMarkBatch::BandPlan plan = marks.plan(chart::markRuns(s, y, columns, 2 * marks.markRows()));
    const QRect box = marks.look().footprint.toRect();
    for (QPoint stamp : plan.stamps) plan.body.push_back(box.translated(stamp));
    all.push_back({s.pointMarks.outlineColor.rgb(), std::move(plan.outline)});
    all.push_back({s.color.rgb(), std::move(plan.body)});
  }
  for (auto _ : state) {
    image.fill(Qt::white);
    const qsizetype stride = image.bytesPerLine() / 4;
    QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
    for (const Spans& s : all)
      for (const QRect& r : s.rects) {
        const QRect c = r & plot;
        for (int y = c.top(); y <= c.bottom(); ++y) std::fill_n(bits + y * stride + c.left(), c.width(), s.color);
      }
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RedrawFloor_65535x256)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
