// HTML export: a page with the title, the comment and the table in the template's column
// widths, the header repeated by browsers on every printed page (thead).
#include "model/Language.h"
#include "platform/FileReplacement.h"
#include "reports/ReportFormatWriter.h"
#include "reports/ReportTemplate.h"

namespace dalvo {

namespace {

// Streams a report as one HTML page straight into the replacement file, holding no rows back.
// begin writes the head, the title, the comment and the column headers and leaves table and tbody
// open, row appends one line of cells, and finish closes what begin opened. The calls must
// therefore come in that order, and each returns the result of its write.
QString escapedLines(const QString& text) {
  QString html = text.toHtmlEscaped();
  html.remove(QLatin1Char('\r'));
  // Line breaks are put in after escaping, or the <br> tags would be escaped too: "a<b\r\nc"
  // becomes "a&lt;b<br>c".
  html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return html;
}

QString cellsHtml(const QStringList& cells, const char* tag) {
  QString html = QStringLiteral("<tr>");
  // Both values go into one arg call, so a cell that itself contains "%1" is not taken for a
  // placeholder.
  for (const QString& c : cells)
    html += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), c.toHtmlEscaped());
  return html + QStringLiteral("</tr>\n");
}

class HtmlWriter final : public ReportFormatWriter {
 public:
  explicit HtmlWriter(FileReplacement& out) : out_(out) {}

  bool begin(const ReportData& data) override {
    const ReportTemplate& t = ReportTemplateFor(data.valueColumns());
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n<title>%2</title>\n"
                       "<style>\n"
                       "body { font-family: Arial, \"Liberation Sans\", sans-serif; }\n"
                       "h1 { font-size: 14.25pt; text-align: center; margin: 0 0 2mm 0; }\n"
                       "p.comment { font-size: 9.75pt; text-align: center; margin: 0 0 3mm 0; }\n"
                       "table { border-collapse: collapse; table-layout: fixed; margin: 0 auto; }\n"
                       "th, td { border: 0.2mm solid #000; font-size: 9.75pt; font-weight: bold; "
                       "text-align: center; padding: 0.3mm 0.5mm; overflow-wrap: anywhere; }\n"
                       "</style>\n</head>\n<body>\n<h1>%2</h1>\n")
                       .arg(langId() == LangEnglish ? QStringLiteral("en") : QStringLiteral("ru"),
                            data.title.toHtmlEscaped());
    if (!data.comment.isEmpty()) html += QStringLiteral("<p class=\"comment\">%1</p>\n").arg(escapedLines(data.comment));
    html += QStringLiteral("<table>\n<colgroup>");
    // arg formats the number without the user's locale, so a width of 12.5 is written with a
    // point, as CSS needs.
    for (double w : t.columnWidths) html += QStringLiteral("<col style=\"width: %1mm\">").arg(w);
    html += QStringLiteral("</colgroup>\n<thead>\n") + cellsHtml(data.headers, "th") + QStringLiteral("</thead>\n<tbody>\n");
    return out_.write(html.toUtf8());
  }

  bool row(const QStringList& cells) override { return out_.write(cellsHtml(cells, "td").toUtf8()); }

  bool finish() override { return out_.write(QByteArrayLiteral("</tbody>\n</table>\n</body>\n</html>\n")); }

 private:
  // Held by reference: the target must outlive the writer.
  FileReplacement& out_;
};

}  // namespace

std::unique_ptr<ReportFormatWriter> MakeHtmlWriter(FileReplacement& out) { return std::make_unique<HtmlWriter>(out); }

}  // namespace dalvo
