// Cost of a random table cell in a huge process against a tiny one, and of building the process
// list of a large store.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "model/Language.h"
#include "model/Measurement.h"
#include "store/ProcessList.h"
#include "store/ProcessTable.h"
#include "model/TextContext.h"

using namespace dalvo;

namespace {

// Writes a process of `samples` rows with 32 adapters x 8 temperature sensors (or fewer).
QString makeProcess(const QString& dir, const QString& base, int samples, int adapters) {
  QByteArray ini = "[ProcParam]\r\nStartTime=09:30:00\r\nStartDay=14\r\nStartMonth=5\r\nStartYear=2020\r\n"
                   "StopTime=10:00:00\r\nStopDay=14\r\nStopMonth=5\r\nStopYear=2020\r\nPeriod=10 sec\r\n";
  ini += "Point=" + QByteArray::number(samples) + "\r\n";
  // Adapter numbers start at 1 and are padded to two digits, giving Adapter01 up to Adapter32 for
  // the large stores.
  for (int a = 1; a <= adapters; ++a)
    ini += "Adapter" + QByteArray::number(a).rightJustified(2, '0') + "=0,4,4,19,19,130,16,40,57\r\n";
  const QString iniPath = dir + "/" + base + ".ini";
  QFile f(iniPath);
  f.open(QIODevice::WriteOnly);
  f.write(ini);
  f.close();
  QFile bin(dir + "/" + base + ".bin");
  bin.open(QIODevice::WriteOnly);
  const int values = adapters * 8;
  std::vector<float> row(std::size_t(values), 21.5f);
  for (int s = 0; s < samples; ++s) {
    // Only the first value changes from row to row, so sample 250 starts with 2.5 and its other
    // values stay 21.5. With 32 adapters a row is 256 floats, or 1024 bytes.
    row[0] = float(s) * 0.01f;
    bin.write(reinterpret_cast<const char*>(row.data()), qint64(row.size() * 4));
  }
  return iniPath;
}

struct Store {
  QTemporaryDir dir;
  QString small, big;
  Store() {
    small = makeProcess(dir.path(), "200514_0930", 10, 32);
    big = makeProcess(dir.path(), "200514_1000", 65535, 32);
  }
};

// Both processes are written on the first call, which happens while randomCell's argument is
// evaluated and so before its timing begins.
Store& store() {
  static Store s;
  return s;
}

void randomCell(benchmark::State& state, const QString& path) {
  ProcessTable table;
  table.load(path);
  // The fixed seed repeats the same draws on each run, which keeps the small and the large process
  // comparable.
  std::mt19937 rng(42);
  // Both bounds are inclusive, hence the - 1. Rows 0 and 1 are never drawn, and the table must
  // have at least three rows for the range to be valid.
  std::uniform_int_distribution<int> row(2, table.rowCount() - 1), col(0, table.columnCount() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(table.cell(row(rng), col(rng)));
}

void BM_RandomCell_10x256(benchmark::State& state) { randomCell(state, store().small); }
void BM_RandomCell_65535x256(benchmark::State& state) { randomCell(state, store().big); }
BENCHMARK(BM_RandomCell_10x256);
BENCHMARK(BM_RandomCell_65535x256);

void BM_BuildProcessList_1000(benchmark::State& state) {
  QTemporaryDir dir;
  // The two parts of the name keep all 1000 processes distinct: i = 125 gives 1000 + 2 and 5 *
  // 100, so the base is 201002_0500.
  for (int i = 0; i < 1000; ++i)
    makeProcess(dir.path(), QString("20%1_%2").arg(1000 + i / 60, 4, 10, QChar('0')).arg(i % 60 * 100, 4, 10, QChar('0')), 1, 2);
  for (auto _ : state) benchmark::DoNotOptimize(BuildProcessList(dir.path(), TextContext{}));
  // This extra build runs after the timed loop and only supplies the count.
  state.counters["processes"] = double(BuildProcessList(dir.path(), TextContext{}).fileNames.size());
}
BENCHMARK(BM_BuildProcessList_1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
