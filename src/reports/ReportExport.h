// Writing a report to a file: PDF pages as printed, or the same title, comment and table as a
// spreadsheet (XLSX, ODS), a text document (ODT, RTF, HTML), plain text or CSV. Every export
// replaces its file through the program's write routine: a cancel or a failure leaves an
// existing file as it was.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "model/Language.h"
#include "platform/WriteFailure.h"
#include "reports/ReportData.h"
#include "reports/ReportTextFit.h"

namespace dalvo {

enum class ReportFormat { Pdf, Xlsx, Ods, Odt, Html, Rtf, Txt, Csv };

// The format of a file name's extension (.pdf .xlsx .ods .odt .html/.htm .rtf .txt .csv).
std::optional<ReportFormat> ReportFormatOfPath(const QString& path);
QString ReportFormatExtension(ReportFormat format);  // "pdf", ...
// The file-dialog filter of a format in the user's language ("PDF (*.pdf)").
QString ReportFormatFilter(ReportFormat format);
QList<ReportFormat> AllReportFormats();

// Rows written so far and the total; returning false cancels the export (also while a finished
// package is being compressed, where `done` equals `total`).
using ReportProgress = std::function<bool(int done, int total)>;

struct ReportExportOutcome {
  enum class Status { Written, Cancelled, Failed } status = Status::Written;
  WriteFailure failure;  // when Failed
  ReportFormat format = ReportFormat::Pdf;
  // What the format made of the title, the comment and the headers (ReportTextFit).
  std::vector<ReportTextChange> textChanges;

  bool written() const { return status == Status::Written; }
};

ReportExportOutcome ExportReport(const ReportData& data, ReportFormat format, const QString& path,
                                 const ReportProgress& progress = {});

// "Не удалось записать отчет в файл <path>: <reason>" in the user's language.
QString ReportExportFailureText(const ReportExportOutcome& outcome);
// One line for each change the format made to the report's texts, in language `lang`.
QStringList ReportExportNotes(const ReportExportOutcome& outcome, int lang);

}  // namespace dalvo
