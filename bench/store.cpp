// Reading a stored process: the parameter file into a value, one channel with its times, and one
// pass over every row, each against the per-row access the table uses for single cells.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "store/ProcessTable.h"
#include "store/ChannelReader.h"
#include "store/ProcessFile.h"
#include "store/RowStream.h"

using namespace dalvo;

namespace {

// A row is 256 floats of 4 bytes, 1024 bytes, so the sample file takes 65535 * 1024 = 67,107,840
// bytes, one row short of 64 MiB. The same number goes into the parameter file as Point, so the
// two files agree.
constexpr int kRows = 65535;
constexpr int kAdapters = 32;  // 256 values per row

// Writes the parameter file and its sample file under one base name, differing only in the
// extension, and returns the path of the first.
QString makeProcess(const QString& dir) {
  QByteArray ini = "[ProcParam]\r\nStartTime=09:30:00\r\nStartDay=14\r\nStartMonth=5\r\nStartYear=2020\r\n"
                   "StopTime=10:00:00\r\nStopDay=14\r\nStopMonth=5\r\nStopYear=2020\r\nPeriod=10 sec\r\n";
  ini += "Point=" + QByteArray::number(kRows) + "\r\n";
  // Counts from 1 and pads to two digits, giving the keys Adapter01 to Adapter32.
  for (int a = 1; a <= kAdapters; ++a)
    ini += "Adapter" + QByteArray::number(a).rightJustified(2, '0') + "=0,4,4,19,19,130,16,40,57\r\n";
  ini += "[Note]\r\nComment=bench\r\n";
  const QString iniPath = dir + "/200514_1000.ini";
  QFile f(iniPath);
  f.open(QIODevice::WriteOnly);
  f.write(ini);
  QFile bin(dir + "/200514_1000.bin");
  bin.open(QIODevice::WriteOnly);
  // One buffer of 32 * 8 = 256 values serves every row; only its first value changes between
  // writes.
  std::vector<float> row(std::size_t(kAdapters * 8), 21.5f);
  for (int s = 0; s < kRows; ++s) {
    // The first value rises by 0.01 a row: 0 in row 0, 1.00 in row 100, about 655.34 in the last.
    row[0] = float(s) * 0.01f;
    // Rows follow each other with no header or separator, as raw floats in the host's byte order.
    bin.write(reinterpret_cast<const char*>(row.data()), qint64(row.size() * 4));
  }
  // Both files close as their QFile objects go out of scope, which flushes the last rows before a
  // caller can open them.
  return iniPath;
}

// Built on the first call and shared by all benchmarks. The folder must be declared before the
// path made inside it, and it is deleted with its files when the program ends.
const QString& process() {
  static QTemporaryDir dir;
  static const QString path = makeProcess(dir.path());
  return path;
}

void BM_Open_ProcessTableLoad(benchmark::State& state) {
  for (auto _ : state) {
    // A new table for each iteration, so no load can profit from what an earlier one left in the
    // object.
    ProcessTable table;
    benchmark::DoNotOptimize(table.load(process()));
  }
}
BENCHMARK(BM_Open_ProcessTableLoad)->Unit(benchmark::kMicrosecond);

void BM_Open_ProcessFileRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ProcessFile::read(process()));
}
BENCHMARK(BM_Open_ProcessFileRead)->Unit(benchmark::kMicrosecond);

// One channel of 65 535 samples with its times.
void BM_Channel_TableValuePerRow(benchmark::State& state) {
  ProcessTable table;
  // Loaded before the timed loop, so only the access to values and times is measured.
  table.load(process());
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < table.samples(); ++k) sum += table.value(k, 2) + table.sampleTime(k);
    benchmark::DoNotOptimize(sum);
  }
  // An item is a row: its value and its time count as one, here and in the ChannelReader variant,
  // so the two rates compare directly.
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Channel_TableValuePerRow)->Unit(benchmark::kMillisecond);

void BM_Channel_ChannelReader(benchmark::State& state) {
  const ProcessFile p = ProcessFile::read(process());
  for (auto _ : state) {
    // Created inside the loop, so setting up the reader is part of the measured cost, while
    // parsing the parameter file is not.
    ChannelReader reader(p, 0);
    const std::vector<Sample> values = reader.readAll();
    double sum = 0;
    // A sample that is not a value adds 0, but its time is still computed, so every row costs a
    // time lookup.
    for (std::size_t k = 0; k < values.size(); ++k) sum += (values[k].isValue() ? values[k].value : 0) + reader.time(qint64(k));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Channel_ChannelReader)->Unit(benchmark::kMillisecond);

// Every value of every row, classified (what a limit check or an export does).
void BM_AllRows_SampleFileReadRow(benchmark::State& state) {
  const ProcessFile p = ProcessFile::read(process());
  SampleFile file;
  file.open(p);
  // Allocated once and overwritten by each readRow. It holds raw 32-bit patterns because
  // ClassifySample works on the bits, not on a float.
  std::vector<std::uint32_t> row(std::size_t(p.valuesPerRow()));
  for (auto _ : state) {
    long specials = 0;
    for (qint64 r = 0; r < p.pointCount(); ++r) {
      file.readRow(r, row.data());
      // The comparison yields 0 or 1, so the sum counts the samples that are not plain values.
      for (std::uint32_t bits : row) specials += ClassifySample(bits) != SampleKind::Value;
    }
    benchmark::DoNotOptimize(specials);
  }
  state.SetBytesProcessed(state.iterations() * p.pointCount() * p.rowBytes());
}
BENCHMARK(BM_AllRows_SampleFileReadRow)->Unit(benchmark::kMillisecond);

void BM_AllRows_RowStream(benchmark::State& state) {
  const ProcessFile p = ProcessFile::read(process());
  for (auto _ : state) {
    // A stream is read through until next returns false, so each iteration needs a new one. The
    // block is handed to every next call of that pass.
    RowStream rows(p);
    RowBlock block;
    long specials = 0;
    while (rows.next(block))
      for (int r = 0; r < block.rows; ++r)
        for (int c = 0; c < block.valuesPerRow; ++c) specials += block.sample(r, c).kind != SampleKind::Value;
    benchmark::DoNotOptimize(specials);
  }
  // Counts the same bytes as the readRow variant, so the two throughputs can be compared.
  state.SetBytesProcessed(state.iterations() * p.pointCount() * p.rowBytes());
}
BENCHMARK(BM_AllRows_RowStream)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
