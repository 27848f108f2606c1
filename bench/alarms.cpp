// The limit check of a whole stored process (65 535 samples x 256 channels, limits on every
// column) against a plain sequential read of its sample file (target: at most twice the read),
// and the live check of one 256-value sample, which looks at the limits file once and reads
// every limit from it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "alarms/LimitsFile.h"
#include "alarms/SampleAlarmCheck.h"
#include "alarms/StoredProcessCheck.h"
#include "model/Language.h"
#include "model/Measurement.h"

using namespace dalvo;

namespace {

constexpr int kAdapters = 32;
constexpr int kSamples = 65535;
constexpr int kValues = kAdapters * 8;

// Temperatures of 20 degrees with a breach of one column every 97 samples, each column in turn,
// so the check finds lines (well under the 1000-line stop) and walks every row.
float valueAt(int sample, int column) {
  if (sample % 97 == 0 && (sample / 97) % kValues == column) return 90.f;
  return 20.f + float(sample % 7) * 0.1f;
}

struct Fixture {
  QTemporaryDir dir;
  QString ini;
  QString bin;
  QString limits;

  Fixture() {
    QByteArray text = "[ProcParam]\r\nStartTime=09:30:00\r\nStartDay=14\r\nStartMonth=5\r\nStartYear=2020\r\n"
                      "StopTime=10:00:00\r\nStopDay=14\r\nStopMonth=5\r\nStopYear=2020\r\nPeriod=10 sec\r\n";
    text += "Point=" + QByteArray::number(kSamples) + "\r\n";
    QByteArray limitsText = "[Min]\r\n";
    QByteArray maxText = "[Max]\r\n";
    for (int a = 1; a <= kAdapters; ++a) {
      text += "Adapter" + QByteArray::number(AdapterNumberToCode(a), 16).rightJustified(2, '0') + "=0,4,4,4,4,4,4,4,4\r\n";
      for (int s = 1; s <= 8; ++s) {
        const QByteArray key = SensorKey(a, s).toLatin1();
        limitsText += key + "_Val=-10\r\n" + key + "_On=Yes\r\n";
        maxText += key + "_Val=80,5\r\n" + key + "_On=Yes\r\n";
      }
    }
    ini = dir.filePath("200514_0930.ini");
    bin = dir.filePath("200514_0930.bin");
    limits = dir.filePath("Alarm.ini");
    write(ini, text);
    write(limits, limitsText + maxText);
    QFile samples(bin);
    samples.open(QIODevice::WriteOnly);
    std::vector<float> row(kValues);
    for (int j = 0; j < kSamples; ++j) {
      for (int c = 0; c < kValues; ++c) row[std::size_t(c)] = valueAt(j, c);
      samples.write(reinterpret_cast<const char*>(row.data()), qint64(row.size() * 4));
    }
    samples.close();
    ::sync();  // written back before anything is measured
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The check's floor, read in blocks of range(0) KiB: the fastest of them is the floor, and the
// size RowStream reads with.
void BM_SequentialReadOfTheSampleFile(benchmark::State& state) {
  std::vector<char> buffer(std::size_t(state.range(0)) * 1024);
  for (auto _ : state) {
    QFile file(fixture().bin);
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    std::uint64_t sum = 0;
    qint64 got = 0;
    while ((got = file.read(buffer.data(), qint64(buffer.size()))) > 0)
      for (qint64 i = 0; i < got; i += 4096) sum += std::uint8_t(buffer[std::size_t(i)]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * qint64(kSamples) * kValues * 4);
}
BENCHMARK(BM_SequentialReadOfTheSampleFile)->ArgName("KiB")->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_StoredCheck_65535x256(benchmark::State& state) {
  const LimitsFile limits(fixture().limits);
  StoredCheckResult result;
  for (auto _ : state) {
    result = CheckStoredProcess(fixture().ini, limits, true, TextContext{LangEnglish, {}, {}});
    benchmark::DoNotOptimize(result.lines.size());
  }
  state.SetBytesProcessed(state.iterations() * qint64(kSamples) * kValues * 4);
  state.counters["lines"] = double(result.lines.size());
}
BENCHMARK(BM_StoredCheck_65535x256)->Unit(benchmark::kMillisecond);

void BM_LiveCheckOfOneSample_256Values(benchmark::State& state) {
  const LimitsFile limits(fixture().limits);
  LiveProcess process;
  for (int a = 1; a <= kAdapters; ++a) {
    AdapterSlot slot;
    slot.number = AdapterNumberToCode(a);
    slot.codes.fill(4);
    process.adapters.push_back(slot);
  }
  process.period = 10.0 / 86400;
  std::vector<float> values(kValues, 20.f);
  values[5] = 90.f;
  for (auto _ : state) benchmark::DoNotOptimize(CheckSampleAlarms(process, values, 7, limits, true, TextContext{LangEnglish, {}, {}}));
}
BENCHMARK(BM_LiveCheckOfOneSample_256Values)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
