// Report costs on the largest process (65 535 samples, 10 value columns): formatting the cells
// as text against writing the PDF, XLSX, ODS and CSV; the peak resident size of each export (a
// short and a long PDF must peak alike); the preview's first page for 100 rows and for 65 535.
// The exports' floors, measured in the same run: the sample file read and the same cells made
// as text by a tight loop (std::to_chars into one buffer), written as they are (CSV's),
// deflated at level 1 as PDF streams are (PDF's), as the XML of ODS cells deflated at level 1
// as the ODS container is (ODS's), and as numbers through libxlsxwriter, which the XLSX export
// writes with (XLSX's).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <xlsxwriter.h>
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <algorithm>

#include "model/DateTime.h"
#include "model/Language.h"
#include "store/RowStream.h"
#include "store/ProcessTable.h"
#include "platform/Prompter.h"
#include "widgets/FileChooser.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"
#include "reports/ui/ReportPageView.h"
#include "platform/IniFile.h"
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
    ::sync();  // written back before anything is measured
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

// The same cells as the byte-writing exports read them: one buffer kept from row to row.
void BM_FormatCellsAsBytes_65535x10(benchmark::State& state) {
  const ReportData data = report(store().big);
  ReportRowCells cells;
  for (auto _ : state) {
    qsizetype bytes = 0;
    for (int r = 0; r < data.rowCount; ++r) {
      data.rowCells(r, cells);
      bytes += cells.text().size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_FormatCellsAsBytes_65535x10)->Unit(benchmark::kMillisecond);

// Bytes to a file in 64 KiB writes, optionally through deflate at `level` (-1: as given).
class FloorSink {
 public:
  FloorSink(const QString& path, int level) : file_(path), level_(level) {
    file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (level_ >= 0) deflateInit(&z_, level_);
    pending_.reserve(2 * kChunk);
  }
  ~FloorSink() {
    if (level_ >= 0) deflateEnd(&z_);
  }
  void add(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() >= std::size_t(kChunk)) flush(Z_NO_FLUSH);
  }
  void finish() { flush(Z_FINISH); }

 private:
  static constexpr qsizetype kChunk = 64 * 1024;
  void flush(int mode) {
    if (level_ < 0) {
      file_.write(pending_.data(), qint64(pending_.size()));
      pending_.clear();
      return;
    }
    z_.next_in = reinterpret_cast<Bytef*>(pending_.data());
    z_.avail_in = uInt(pending_.size());
    char out[kChunk];
    do {
      z_.next_out = reinterpret_cast<Bytef*>(out);
      z_.avail_out = sizeof out;
      deflate(&z_, mode);
      file_.write(out, qint64(sizeof out - z_.avail_out));
    } while (z_.avail_out == 0);
    pending_.clear();
  }
  QFile file_;
  int level_;
  z_stream z_{};
  std::string pending_;
};

// The floors' cells of one row, made by a tight loop straight from the sample file: the date
// ("d.m.yyyy") and time ("hh:mm") of the sample and its ten values with two decimals and a
// decimal comma, as the report's table shows its temperatures.
class FloorRow {
 public:
  explicit FloorRow(const ProcessFile& process) : process_(process) {}
  // Formats row `row` of the block; cell(i) is then the text of cell i.
  void format(const RowBlock& block, int row) {
    size_ = 0;
    const DateTimeFields f = decodeDateTime(process_.sampleTime(block.firstRow + row));
    begin();
    put(f.day);
    text_[size_++] = '.';
    put(f.month);
    text_[size_++] = '.';
    put(f.year);
    begin();
    put2(f.hour);
    text_[size_++] = ':';
    put2(f.minute);
    for (int c = 0; c < block.valuesPerRow; ++c) {
      begin();
      char* start = text_ + size_;
      size_ = int(std::to_chars(start, text_ + sizeof text_, WordToFloat(block.bits(row, c)), std::chars_format::fixed, 2).ptr - text_);
      *std::find(start, text_ + size_, '.') = ',';
    }
    ends_[cells_] = size_;
  }
  int cells() const { return cells_; }
  std::string_view cell(int i) const { return {text_ + ends_[i], std::size_t(ends_[i + 1] - ends_[i])}; }

 private:
  void begin() {
    if (size_ == 0) cells_ = 0;
    ends_[cells_++] = size_;
  }
  void put(int v) { size_ = int(std::to_chars(text_ + size_, text_ + sizeof text_, v).ptr - text_); }
  void put2(int v) {
    text_[size_++] = char('0' + v / 10);
    text_[size_++] = char('0' + v % 10);
  }
  const ProcessFile& process_;
  char text_[512];
  int ends_[16] = {};
  int size_ = 0;
  int cells_ = 0;
};

// Every row of the report's process read and its cells written: `xml` as ODS cell elements
// (the value in the number form spreadsheets keep, then the text), else separated by ';'.
void cellFloor(benchmark::State& state, int level, bool xml) {
  const ProcessFile process = ProcessFile::read(store().big);
  const QString path = store().dir.filePath(QStringLiteral("floor.out"));
  for (auto _ : state) {
    FloorSink sink(path, level);
    FloorRow cells(process);
    RowStream rows(process);
    RowBlock block;
    std::string line;
    while (rows.next(block))
      for (int r = 0; r < block.rows; ++r) {
        cells.format(block, r);
        line.clear();
        for (int c = 0; c < cells.cells(); ++c) {
          const std::string_view text = cells.cell(c);
          if (xml) {
            line += "<table:table-cell office:value-type=\"float\" office:value=\"";
            const std::size_t at = line.size();
            line += text;
            std::replace(line.begin() + std::ptrdiff_t(at), line.end(), ',', '.');
            line += "\"><text:p>";
            line += text;
            line += "</text:p></table:table-cell>";
          } else {
            line += text;
            line += ';';
          }
        }
        line += xml ? "</table:table-row>\n<table:table-row>" : "\r\n";
        sink.add(line);
      }
    sink.finish();
  }
  state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

// The XLSX floor: the same cells through libxlsxwriter's constant-memory writer, which the
// export writes with: the sample's date and time and its ten values, as numbers.
void BM_FloorXlsx_65535x10(benchmark::State& state) {
  const ProcessFile process = ProcessFile::read(store().big);
  QTemporaryDir scratch;
  const QByteArray path = QFile::encodeName(scratch.filePath(QStringLiteral("floor.xlsx")));
  const QByteArray tmp = QFile::encodeName(scratch.path());
  for (auto _ : state) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Report");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* time = workbook_add_format(book);
    format_set_num_format(time, "hh:mm");
    RowStream rows(process);
    RowBlock block;
    while (rows.next(block))
      for (int r = 0; r < block.rows; ++r) {
        const double t = process.sampleTime(block.firstRow + r);
        const auto row = lxw_row_t(block.firstRow + r + 1);
        worksheet_write_number(sheet, row, 0, std::floor(t), date);
        worksheet_write_number(sheet, row, 1, t - std::floor(t), time);
        for (int c = 0; c < block.valuesPerRow; ++c)
          worksheet_write_number(sheet, row, lxw_col_t(c + 2), WordToFloat(block.bits(r, c)), nullptr);
      }
    workbook_close(book);
  }
  state.counters["file_MB"] = double(QFileInfo(QFile::decodeName(path)).size()) / 1e6;
}

void BM_FloorCsv_65535x10(benchmark::State& s) { cellFloor(s, -1, false); }
void BM_FloorPdf_65535x10(benchmark::State& s) { cellFloor(s, 1, false); }
void BM_FloorOds_65535x10(benchmark::State& s) { cellFloor(s, 1, true); }
BENCHMARK(BM_FloorCsv_65535x10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorPdf_65535x10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorXlsx_65535x10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorOds_65535x10)->Unit(benchmark::kMillisecond);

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
void BM_Csv_65535x10(benchmark::State& s) { exportBench(s, store().big, ReportFormat::Csv); }
BENCHMARK(BM_Pdf_6500x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Pdf_65535x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Xlsx_65535x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Ods_65535x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Csv_65535x10)->Unit(benchmark::kMillisecond)->Iterations(1);

void previewBench(benchmark::State& state, const QString& process) {
  ScriptedPrompter prompter;
  PlatformFileChooser files;
  IniFile settings(store().dir.path() + QStringLiteral("/Dalvo25.ini"));
  for (auto _ : state) {
    ReportPreview preview(report(process), prompter, files, settings);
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
