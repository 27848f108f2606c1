// The export driver: opens the replacement of the target, feeds the format's writer row by row
// (or paints PDF pages), reports progress, and commits only a complete file.
#include "reports/ReportExport.h"

#include <QFileInfo>
#include <cerrno>
#include <memory>

#include "model/WriteFailureText.h"
#include "platform/FileReplacement.h"
#include "reports/ReportFormatWriter.h"
#include "reports/ReportLayout.h"
#include "reports/PdfReportCanvas.h"
#include "reports/ReportPage.h"
#include "reports/pdf/PdfDocument.h"

namespace dalvo {

namespace {

struct FormatInfo {
  ReportFormat format;
  const char* extension;
  MessagePair name;
};

// Extensions, dialog filters, path recognition and the order of AllReportFormats all come from
// this table. Pdf stays first because infoOf falls back to the first entry for a value it does not
// find.
const FormatInfo kFormats[] = {
    {ReportFormat::Pdf, "pdf", {"Документ PDF", "PDF document"}},
    {ReportFormat::Xlsx, "xlsx", {"Книга Excel", "Excel workbook"}},
    {ReportFormat::Ods, "ods", {"Электронная таблица OpenDocument", "OpenDocument spreadsheet"}},
    {ReportFormat::Odt, "odt", {"Текст OpenDocument", "OpenDocument text"}},
    {ReportFormat::Html, "html", {"Страница HTML", "HTML page"}},
    {ReportFormat::Rtf, "rtf", {"Документ RTF", "RTF document"}},
    {ReportFormat::Txt, "txt", {"Простой текст", "Plain text"}},
    {ReportFormat::Csv, "csv", {"Таблица CSV", "CSV table"}},
};

const MessagePair kWriteFailed{"Не удалось записать отчет в файл ", "Could not write the report to the file "};

// Rows between two progress calls: a report of 600 rows is reported at 256, 512 and finally 600.
constexpr int kProgressStep = 256;

const FormatInfo& infoOf(ReportFormat format) {
  for (const FormatInfo& f : kFormats)
    if (f.format == format) return f;
  return kFormats[0];
}

enum class Run { Done, Cancelled, Failed };

// Draws and reports page by page, so a cancel takes effect only between pages. The document writes
// to the device of `out`, which therefore has to be open already.
Run writePdf(const ReportData& data, FileReplacement& out, const ReportProgress& progress) {
  const ReportLayout layout(data);
  PdfDocument pdf(*out.device());
  if (!pdf.begin()) return Run::Failed;
  PdfReportCanvas canvas(pdf, layout.pageTemplate().pageSize());
  const int pages = layout.pageCount();
  for (int page = 0; page < pages; ++page) {
    DrawReportPage(canvas, layout, data, page);
    // Either side can fail on its own, the PDF document or the file beneath it, and a failure is
    // checked first so it is not reported as a cancel.
    if (!pdf.ok() || out.failed()) return Run::Failed;
    // Counts the rows up to the end of this page. With 40 rows on the first page, 45 on later ones
    // and 100 in all, the calls carry 40, 85 and 100.
    const int done = layout.firstRowOfPage(page) + layout.rowsOnPage(page);
    if (progress && !progress(done, data.rowCount)) return Run::Cancelled;
  }
  return pdf.finish(data.title, QStringLiteral("Dalvo")) && !out.failed() ? Run::Done : Run::Failed;
}

// Pdf has no row writer and yields null; ExportReport sends it to writePdf before coming here, so
// its result can be used without a check.
std::unique_ptr<ReportFormatWriter> writerFor(ReportFormat format, FileReplacement& out) {
  switch (format) {
    case ReportFormat::Xlsx: return MakeXlsxWriter(out);
    case ReportFormat::Ods: return MakeOdsWriter(out);
    case ReportFormat::Odt: return MakeOdtWriter(out);
    case ReportFormat::Html: return MakeHtmlWriter(out);
    case ReportFormat::Rtf: return MakeRtfWriter(out);
    case ReportFormat::Txt: return MakeTextWriter(out);
    case ReportFormat::Csv: return MakeCsvWriter(out);
    case ReportFormat::Pdf: break;
  }
  return nullptr;
}

Run writeRows(ReportFormatWriter& writer, const ReportData& data, const ReportProgress& progress) {
  // The writer keeps the callback beyond this function, so the flag is shared and `progress` is
  // copied instead of referring to locals.
  auto stopped = std::make_shared<bool>(false);
  // Records a refusal in the flag and returns its opposite; without a progress function the answer
  // is always to go on.
  writer.setKeepGoing([stopped, progress, total = data.rowCount] { return !(*stopped = progress && !progress(total, total)); });
  if (!writer.begin(data)) return Run::Failed;
  ReportRowCells cells;
  for (int r = 0; r < data.rowCount; ++r) {
    if (writer.takesBytes()) ReadRowCells(data, r, cells);
    if (!(writer.takesBytes() ? writer.rowCells(cells) : writer.row(data.rowTexts(r)))) return Run::Failed;
    if (progress && (r + 1) % kProgressStep == 0 && !progress(r + 1, data.rowCount)) return Run::Cancelled;
  }
  // finish() returns false both for a cancel and for a write error; only the flag tells them
  // apart.
  if (!writer.finish()) return *stopped ? Run::Cancelled : Run::Failed;
  // Covers the rows after the last full step, and an empty report as well. A refusal here still
  // cancels, since nothing has been committed yet.
  if (progress && !progress(data.rowCount, data.rowCount)) return Run::Cancelled;
  return Run::Done;
}

}  // namespace

// Only the part after the last dot counts, in any case, so "a.b.HTM" gives Html; no suffix or an
// unknown one gives nullopt.
std::optional<ReportFormat> ReportFormatOfPath(const QString& path) {
  QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("htm")) ext = QStringLiteral("html");
  for (const FormatInfo& f : kFormats)
    if (ext == QLatin1String(f.extension)) return f.format;
  return std::nullopt;
}

QString ReportFormatExtension(ReportFormat format) { return QLatin1String(infoOf(format).extension); }

QString ReportFormatFilter(ReportFormat format) {
  const FormatInfo& f = infoOf(format);
  return f.name.text() + QStringLiteral(" (*.") + QLatin1String(f.extension) + QLatin1Char(')');
}

QList<ReportFormat> AllReportFormats() {
  QList<ReportFormat> all;
  for (const FormatInfo& f : kFormats) all << f.format;
  return all;
}

// The outcome starts as Written, so success returns it untouched, and each other path sets its
// status and abandons the replacement.
ReportExportOutcome ExportReport(const ReportData& given, ReportFormat format, const QString& path,
                                 const ReportProgress& progress) {
  ReportExportOutcome outcome;
  outcome.format = format;
  FittedReportTexts fitted = FitReportTexts(given, format);
  outcome.textChanges = std::move(fitted.changes);
  // Refers into `fitted`, which has to live until the export ends; only its list of changes was
  // moved away above.
  const ReportData& data = fitted.data;
  FileReplacement out(path);
  Run run = Run::Failed;
  WriteFailure own;
  if (out.open()) {
    if (format == ReportFormat::Pdf) {
      run = writePdf(data, out, progress);
    } else {
      const auto writer = writerFor(format, out);
      run = writeRows(*writer, data, progress);
      // Copied out now because the writer is destroyed at the end of this block, before the file
      // is committed or cancelled.
      own = writer->failure();
    }
  }
  if (run == Run::Cancelled) {
    out.cancel();
    outcome.status = ReportExportOutcome::Status::Cancelled;
    return outcome;
  }
  // A commit that fails falls through to the failure handling, just as a failed run or a failed
  // open does.
  if (run == Run::Done && out.commit()) return outcome;
  outcome.status = ReportExportOutcome::Status::Failed;
  // The writer's own storage failure comes first, as the target may have nothing to report then.
  // If neither side recorded a reason, a general write error stands in, so the message always has
  // one.
  outcome.failure = own.failed() ? own : out.failure();
  if (!outcome.failure.failed()) outcome.failure = {WriteStep::Write, EIO, path};
  // The message names the file the user asked for, whichever file the failure arose in.
  outcome.failure.path = path;
  out.cancel();
  return outcome;
}

QStringList ReportExportNotes(const ReportExportOutcome& outcome, int lang) {
  QStringList notes;
  for (const ReportTextChange& change : outcome.textChanges) notes << ReportTextChangeText(change, outcome.format, lang);
  return notes;
}

QString ReportExportFailureText(const ReportExportOutcome& outcome) {
  return kWriteFailed.text() + outcome.failure.path + QStringLiteral(": ") + WriteReasonText(outcome.failure);
}

}  // namespace dalvo
