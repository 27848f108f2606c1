// Report costs on the largest process (65 535 samples, 10 value columns): formatting the cells
// as text against writing the PDF, XLSX and ODS; the peak resident size of each export (a short
// and a long PDF must peak alike); the preview's first page for 100 rows and for 65 535.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <cstring>
#include <fstream>
#include <string>

#include "model/Language.h"
#include "store/ProcessTable.h"
#include "platform/Prompter.h"
#include "widgets/FileChooser.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreview.h"

using namespace dalvo;

namespace {

// Ten temperatures of adapter 1 and 2, one-minute period.
QString makeProcess(const QString& dir, const QString& base, int samples) {
  QByteArray ini = "[ProcParam]\r\nStartTime=09:30:00\r\nStartDay=14\r\nStartMonth=5\r\nStartYear=2020\r\n"
                   "Period=1 min\r\nAdapter01=0,4,4,4,4,4,4,4,4\r\nAdapter02=0,4,4\r\n";
  ini += "Point=" + QByteArray::number(samples) + "\r\n";
  const QString iniPath = dir + "/" + base + ".ini";
  QFile f(iniPath);
  f.open(QIODevice::WriteOnly);
  f.write(ini);
  QFile bin(dir + "/" + base + ".bin");
  bin.open(QIODevice::WriteOnly);
  std::vector<float> row(10);
  for (int s = 0; s < samples; ++s) {
    for (int c = 0; c < 10; ++c) row[std::size_t(c)] = 20.0f + float(s % 1000) * 0.013f + float(c);
    bin.write(reinterpret_cast<const char*>(row.data()), qint64(row.size() * 4));
  }
  return iniPath;
}

ReportData report(const QString& iniPath) {
  auto table = std::make_shared<ProcessTable>();
  table->load(iniPath);
  ReportDefinition d;
  d.title = QStringLiteral("Отчет №1");
  for (int s = 0; s < 8; ++s) d.columns.push_back({1, s});
  d.columns.push_back({2, 0});
  d.columns.push_back({2, 1});
  return MakeReportData(d, ResolveReportColumns(d, *table), table, {});
}

// Starts the peak resident size (VmHWM) afresh, so each export reports its own peak.
void resetPeakResidentSize() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return -1;
}

struct Store {
  QTemporaryDir dir;
  QString big, small, medium;
  Store() {
    big = makeProcess(dir.path(), "200514_0930", 65535);
    medium = makeProcess(dir.path(), "200514_1000", 6500);
    small = makeProcess(dir.path(), "200514_1100", 100);
  }
};
Store& store() {
  static Store s;
  return s;
}

void BM_FormatCellsAsText_65535x10(benchmark::State& state) {
  const ReportData data = report(store().big);
  for (auto _ : state) {
    qsizetype chars = 0;
    for (int r = 0; r < data.rowCount; ++r)
      for (const QString& s : data.rowTexts(r)) chars += s.size();
    benchmark::DoNotOptimize(chars);
  }
}
BENCHMARK(BM_FormatCellsAsText_65535x10)->Unit(benchmark::kMillisecond);

void exportBench(benchmark::State& state, const QString& process, ReportFormat format) {
  const ReportData data = report(process);
  const QString path = store().dir.filePath(QStringLiteral("out.") + ReportFormatExtension(format));
  const long rssBefore = statusKb("VmRSS:");
  resetPeakResidentSize();
  for (auto _ : state) {
    if (!ExportReport(data, format, path).written()) state.SkipWithError("export failed");
  }
  state.counters["rows"] = data.rowCount;
  if (format == ReportFormat::Pdf) state.counters["pages"] = ReportLayout(data).pageCount();
  state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
  state.counters["rss_growth_MB"] = double(statusKb("VmRSS:") - rssBefore) / 1024;
  state.counters["peak_rss_MB"] = double(statusKb("VmHWM:")) / 1024;
}

void BM_Pdf_6500x10(benchmark::State& s) { exportBench(s, store().medium, ReportFormat::Pdf); }
void BM_Pdf_65535x10(benchmark::State& s) { exportBench(s, store().big, ReportFormat::Pdf); }
void BM_Xlsx_65535x10(benchmark::State& s) { exportBench(s, store().big, ReportFormat::Xlsx); }
void BM_Ods_65535x10(benchmark::State& s) { exportBench(s, store().big, ReportFormat::Ods); }
BENCHMARK(BM_Pdf_6500x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Pdf_65535x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Xlsx_65535x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Ods_65535x10)->Unit(benchmark::kMillisecond)->Iterations(1);

void previewBench(benchmark::State& state, const QString& process) {
  ScriptedPrompter prompter;
  PlatformFileChooser files;
  for (auto _ : state) {
    ReportPreview preview(report(process), prompter, files, store().dir.path());
    preview.resize(900, 1000);
    preview.show();
    const QPixmap shot = preview.pageView()->viewport()->grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    state.counters["pages"] = preview.reportLayout().pageCount();
  }
}
void BM_PreviewFirstPage_100(benchmark::State& s) { previewBench(s, store().small); }
void BM_PreviewFirstPage_65535(benchmark::State& s) { previewBench(s, store().big); }
BENCHMARK(BM_PreviewFirstPage_100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewFirstPage_65535)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
