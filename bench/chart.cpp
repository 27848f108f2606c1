// What a chart redraw costs as series grow: 16 series of 1 000 and of 65 535 points at the
// same size, zoomed out and zoomed to a tenth; the first redraw after the view moved (nothing of
// the last redraw reusable); one appended sample plus a redraw; and the bytes a point of a
// series takes.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "graphs/chart/Chart.h"

using namespace dalvo;
using namespace dalvo::chart;

namespace {

constexpr double kStart = 43862.5;
constexpr double kPeriod = 10.0 / 86400;
const QSize kSize(800, 500);

void fill(ChartSeries& s, int points, int seed) {
  for (int i = 0; i < points; ++i) s.addPoint(kStart + i * kPeriod, 20 + 5 * std::sin((i + seed * 97) / 500.0) + (i * 7919 % 13) * 0.05);
}

void buildChart(Chart& chart, int series, int points) {
  chart.bottomAxis().dateTime = true;
  chart.bottomAxis().dateTimeFormat = QStringLiteral("dd.mm.yy\r hh:nn");
  for (int k = 0; k < series; ++k) {
    ChartSeries& s = chart.addSeries(SeriesKind::Line);
    s.title = QStringLiteral("A1D%1").arg(k + 1);
    s.pointMarks.visible = true;
    fill(s, points, k);
  }
}

// range(0): points per series; range(1): 1 = zoomed to the middle tenth of the time axis.
void BM_Redraw16Series(benchmark::State& state) {
  Chart chart;
  buildChart(chart, 16, static_cast<int>(state.range(0)));
  if (state.range(1) == 1) {
    const double span = (state.range(0) - 1) * kPeriod;
    chart.bottomAxis().setRange(kStart + span * 0.45, kStart + span * 0.55);
  }
  QImage image(kSize, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    chart.render(painter, image.rect());
  }
  state.counters["points"] = double(16 * state.range(0));
}
BENCHMARK(BM_Redraw16Series)->Args({1000, 0})->Args({65535, 0})->Args({1000, 1})->Args({65535, 1})->Unit(benchmark::kMillisecond);

// As above, but every redraw follows a pan of one pixel (back and forth), as while dragging.
void BM_Redraw16SeriesAfterPan(benchmark::State& state) {
  Chart chart;
  buildChart(chart, 16, static_cast<int>(state.range(0)));
  const double span = (state.range(0) - 1) * kPeriod;
  if (state.range(1) == 1) chart.bottomAxis().setRange(kStart + span * 0.45, kStart + span * 0.55);
  else chart.bottomAxis().setRange(kStart, kStart + span);
  QImage image(kSize, QImage::Format_RGB32);
  chart.toImage(kSize);  // lays the plot out
  const double pixel = (chart.bottomAxis().maximum - chart.bottomAxis().minimum) / chart.plotRect().width();
  double shift = pixel;
  for (auto _ : state) {
    chart.bottomAxis().setRange(chart.bottomAxis().minimum + shift, chart.bottomAxis().maximum + shift);
    shift = -shift;
    QPainter painter(&image);
    chart.render(painter, image.rect());
  }
}
BENCHMARK(BM_Redraw16SeriesAfterPan)->Args({1000, 0})->Args({65535, 0})->Args({1000, 1})->Args({65535, 1})->Unit(benchmark::kMillisecond);

// A plain redraw of one 65 535-point series next to an appended sample followed by a redraw.
void BM_AppendAndRedraw(benchmark::State& state) {
  Chart chart;
  buildChart(chart, 1, 65535);
  ChartSeries& s = chart.series(0);
  const bool append = state.range(0) == 1;
  QImage image(kSize, QImage::Format_RGB32);
  int next = 65535;
  for (auto _ : state) {
    if (append) s.addPoint(kStart + next++ * kPeriod, 21);
    QPainter painter(&image);
    chart.render(painter, image.rect());
  }
}
BENCHMARK(BM_AppendAndRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Bytes per point: evenly spaced times (the graph windows' case), times with a gap every 1 000
// samples (each gap repeats one time) and irregular times.
void BM_SeriesMemory(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    ChartSeries s(SeriesKind::Line);
    for (int i = 0; i < 65535; ++i) {
      double x = kStart + i * kPeriod;
      if (kind == 2) x += (i * 7919 % 101) * 1e-7;
      if (kind == 1 && i % 1000 == 999) s.addNullPoint(x, 20);
      s.addPoint(x, 20 + (i % 50) * 0.1);
    }
    bytes = s.memoryBytes();
    state.counters["bytes_per_point"] = double(bytes) / s.count();
  }
}
BENCHMARK(BM_SeriesMemory)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
