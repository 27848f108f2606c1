// The main window's costs: choosing a process and painting its table the first time, for a
// 65 535-sample process of 256 channels against a 10-sample one, with the resident memory that
// costs; and start-up to a shown window over a store of 1 000 processes.
#include "app/main/MainWindow.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "app/table/StringGrid.h"
#include "model/Language.h"
#include "platform/Prompter.h"

using namespace dalvo;

namespace {

// Writes a process of `samples` rows of `adapters` x 8 temperature sensors.
void writeProcess(const QString& data, const QString& base, int samples, int adapters) {
  QByteArray ini =
      "[ProcParam]\r\nStartTime=09:30:00\r\nStartDay=14\r\nStartMonth=5\r\nStartYear=2020\r\n"
      "StopTime=10:00:00\r\nStopDay=14\r\nStopMonth=5\r\nStopYear=2020\r\nPeriod=10 sec\r\n";
  ini += "Point=" + QByteArray::number(samples) + "\r\n";
  for (int a = 1; a <= adapters; ++a)
    ini += "Adapter" + QByteArray::number(a).rightJustified(2, '0') + "=0,4,4,4,4,4,4,4,4\r\n";
  QFile f(data + "/" + base + ".ini");
  f.open(QIODevice::WriteOnly);
  f.write(ini);
  QFile bin(data + "/" + base + ".bin");
  bin.open(QIODevice::WriteOnly);
  std::vector<float> row(std::size_t(adapters) * 8, 21.5f);
  for (int s = 0; s < samples; ++s) {
    row[0] = float(s) * 0.01f;
    bin.write(reinterpret_cast<const char*>(row.data()), qint64(row.size() * 4));
  }
}

double residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}

std::unique_ptr<MainWindow> startWindow(const QString& home, Prompter& prompter) {
  MainWindow::Options options;
  options.home = home;
  options.prompter = &prompter;
  auto window = std::make_unique<MainWindow>(options);
  window->resize(1000, 700);
  window->show();
  QApplication::processEvents();
  return window;
}

// Program folder with three processes: an empty one, 10 x 256 and 65 535 x 256.
struct TableStore {
  QTemporaryDir dir;
  TableStore() {
    QDir().mkpath(dir.path() + "/Data");
    QFile settings(dir.path() + "/Dalvo25.ini");
    settings.open(QIODevice::WriteOnly);
    settings.write("[Config]\r\nLangId=Rus\r\n");
    writeProcess(dir.path() + "/Data", "200101_0000", 0, 1);
    writeProcess(dir.path() + "/Data", "200514_0930", 10, 32);
    writeProcess(dir.path() + "/Data", "200514_1000", 65535, 32);
  }
};

TableStore& tableStore() {
  static TableStore s;
  return s;
}

// One iteration: the list entry is chosen (a full fill) and the window painted once.
void selectToFirstPaint(benchmark::State& state, int entry) {
  ScriptedPrompter prompter;
  auto window = startWindow(tableStore().dir.path(), prompter);
  QListWidget* list = window->processList();
  // The baseline is a window showing the small process: what more the large one costs.
  list->setCurrentRow(1);
  window->repaint();
  QApplication::processEvents();
  list->setCurrentRow(0);
  window->repaint();
  const double before = residentBytes();
  double grown = 0;
  int rows = 0;
  for (auto _ : state) {
    list->setCurrentRow(entry);
    window->repaint();
    state.PauseTiming();
    rows = window->grid()->model()->rowCount();
    grown = std::max(grown, residentBytes() - before);
    list->setCurrentRow(0);
    window->repaint();
    state.ResumeTiming();
  }
  const QString bin = tableStore().dir.path() + (entry == 1 ? "/Data/200514_0930.bin" : "/Data/200514_1000.bin");
  state.counters["rows"] = rows;
  state.counters["sample_file_MB"] = double(QFileInfo(bin).size()) / 1e6;
  state.counters["rss_growth_MB"] = grown / 1e6;
  state.counters["rss_growth_pct_of_file"] = 100.0 * grown / double(QFileInfo(bin).size());
}

void BM_SelectToFirstPaint_10x256(benchmark::State& state) { selectToFirstPaint(state, 1); }
void BM_SelectToFirstPaint_65535x256(benchmark::State& state) { selectToFirstPaint(state, 2); }
BENCHMARK(BM_SelectToFirstPaint_10x256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectToFirstPaint_65535x256)->Unit(benchmark::kMillisecond);

// Start-up (folders, settings, list of 1 000 processes) to a shown and painted window.
void BM_StartupToShownWindow_1000(benchmark::State& state) {
  QTemporaryDir dir;
  QDir().mkpath(dir.path() + "/Data");
  for (int i = 0; i < 1000; ++i)
    writeProcess(dir.path() + "/Data", QString("2001%1_%2").arg(10 + i / 100).arg(i % 100, 4, 10, QChar('0')), 1, 2);
  QFile settings(dir.path() + "/Dalvo25.ini");
  settings.open(QIODevice::WriteOnly);
  settings.write("[Config]\r\nLangId=Rus\r\n");
  settings.close();
  ScriptedPrompter prompter;
  int listed = 0;
  for (auto _ : state) {
    auto window = startWindow(dir.path(), prompter);
    window->repaint();
    state.PauseTiming();
    listed = window->processList()->count();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["processes"] = listed;
}
BENCHMARK(BM_StartupToShownWindow_1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setLangId(LangRussian);
  return 0;
}
