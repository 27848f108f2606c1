// Copying the whole table of the largest process (65 535 samples x 256 sensors, 16.8 million
// cells): the time to build its text, and the time the user-interface thread spends on the
// command, which hands the building to a thread of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <vector>

#include "app/table/ClipboardCopy.h"
#include "app/main/StatusPanels.h"
#include "desktop/ClipboardText.h"
#include "store/ProcessTable.h"
#include "platform/StatusSink.h"

using namespace dalvo;

namespace {

QString makeProcess(const QString& dir, int samples) {
  QByteArray ini = "[ProcParam]\r\nStartTime=09:30:00\r\nStartDay=14\r\nStartMonth=5\r\nStartYear=2020\r\n"
                   "Period=10 sec\r\nPoint=" + QByteArray::number(samples) + "\r\n";
  for (int a = 1; a <= 32; ++a)
    ini += "Adapter" + QByteArray::number(a).rightJustified(2, '0') + "=0,4,4,19,19,130,16,40,57\r\n";
  const QString iniPath = dir + "/200514_0930.ini";
  QFile f(iniPath);
  f.open(QIODevice::WriteOnly);
  f.write(ini);
  QFile bin(dir + "/200514_0930.bin");
  bin.open(QIODevice::WriteOnly);
  std::vector<float> row(256, 21.5f);
  for (int s = 0; s < samples; ++s) {
    row[0] = float(s) * 0.01f;
    bin.write(reinterpret_cast<const char*>(row.data()), qint64(row.size() * 4));
  }
  return iniPath;
}

struct Big {
  QTemporaryDir dir;
  QString ini = makeProcess(dir.path(), 65535);
};

Big& big() {
  static Big b;
  return b;
}

struct NoStatus final : StatusSink {
  void showStatus(const QString&) override {}
};

// The text of the whole table, built as the copy's worker builds it.
void BM_WholeTableText_65535x256(benchmark::State& state) {
  ProcessTable table;
  table.load(big().ini);
  qint64 bytes = 0;
  for (auto _ : state) bytes = BuildClipboardText(table, ClipboardCopyKind::Table, {}, {})->size() * 2;
  state.counters["MiB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_WholeTableText_65535x256)->Unit(benchmark::kSecond)->Iterations(1);

// The user-interface thread's share: the command returns once the worker is started.
void BM_CopyCommandOnTheUiThread_65535x256(benchmark::State& state) {
  ProcessTable table;
  table.load(big().ini);
  StatusPanels panels;
  NoStatus status;
  ClipboardCopy copy(panels, status);
  for (auto _ : state) {
    copy.copy(table, ClipboardCopyKind::Table, {}, {"", ""});
    state.PauseTiming();
    copy.cancel();
    QEventLoop loop;
    QObject::connect(&copy, &ClipboardCopy::finished, &loop, &QEventLoop::quit);
    loop.exec();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CopyCommandOnTheUiThread_65535x256)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
