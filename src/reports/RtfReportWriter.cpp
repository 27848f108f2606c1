// RTF export: the page of the template (A4, its margins and orientation), the title and comment
// centred, and the table with framed cells in the template's widths; the header row repeats on
// every page. Text outside ASCII is written as Unicode escapes, so any reader shows it.
#include <cmath>

#include "platform/FileReplacement.h"
#include "reports/ReportFormatWriter.h"
#include "reports/ReportTemplate.h"

namespace dalvo {

namespace {

// Writes a report as one RTF document, handing the bytes to the FileReplacement piece by piece.
// begin() must come first: it sends the page setup, the headings and the header row, and builds
// the row prefix that row() then puts before each data row. finish() closes the group that begin()
// opened. Lengths in millimetres become twips, 1440 to an inch, so 210 mm gives 11906.
int twips(double mm) { return int(std::lround(mm * 1440 / 25.4)); }

// Works on UTF-16 units, so a character outside the basic plane becomes two escapes. Control
// characters other than the line feed are dropped.
QByteArray rtfText(const QString& text) {
  QByteArray out;
  for (const QChar ch : text) {
    const ushort u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += char(u);
    } else if (u == '\n') {
      out += "\\line ";
    } else if (u == '\r') {
      continue;
    } else if (u < 0x80 && u >= 0x20) {
      out += char(u);
    } else if (u >= 0x80) {
      out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
  }
  return out;
}

class RtfWriter final : public ReportFormatWriter {
 public:
  explicit RtfWriter(FileReplacement& out) : out_(out) {}

  bool begin(const ReportData& data) override {
    const ReportTemplate& t = ReportTemplateFor(data.valueColumns());
    const ReportMargins m = t.margins();
    const QSizeF page = t.pageSize();
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\n";
    head += "\\paperw" + QByteArray::number(twips(page.width())) + "\\paperh" + QByteArray::number(twips(page.height()));
    head += "\\margl" + QByteArray::number(twips(m.left)) + "\\margr" + QByteArray::number(twips(m.right));
    head += "\\margt" + QByteArray::number(twips(m.top)) + "\\margb" + QByteArray::number(twips(m.bottom));
    if (t.landscape) head += "\\landscape";
    head += "\n\\pard\\qc\\b\\fs28 " + rtfText(data.title) + "\\par\n";
    if (!data.comment.isEmpty()) head += "\\pard\\qc\\b0\\fs20 " + rtfText(data.comment) + "\\par\n";
    head += "\\pard\\fs20\\par\n";
    rowStart_ = "\\trowd\\trgaph28\\trleft0";
    QByteArray cells;
    double right = 0;
    for (double w : t.columnWidths) {
      // \cellx takes the right edge of a cell, not its width. Rounding the running sum keeps
      // errors from adding up: three 30 mm columns end at 1701, 3402 and 5102, not 5103.
      right += w;
      cells += "\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
               "\\clbrdrr\\brdrs\\brdrw10\\cellx" +
               QByteArray::number(twips(right));
    }
    cellDefs_ = cells + "\n";
    // Differs from a data row only in \trhdr, which marks the row to be repeated on each page.
    headerStart_ = "\\trowd\\trhdr\\trgaph28\\trleft0" + cellDefs_;
    rowStart_ += cellDefs_;
    return out_.write(head) && writeRow(headerStart_, data.headers);
  }

  bool row(const QStringList& cells) override { return writeRow(rowStart_, cells); }

  bool finish() override { return out_.write(QByteArrayLiteral("\\pard\\par\n}\n")); }

 private:
  // RTF keeps no table definition between rows, so each row carries the full set of cell edges in
  // `start`. The cells should match those edges in number.
  bool writeRow(const QByteArray& start, const QStringList& cells) {
    QByteArray row = start;
    for (const QString& c : cells) row += "\\pard\\intbl\\qc\\b\\fs20 " + rtfText(c) + "\\cell\n";
    row += "\\row\n";
    return out_.write(row);
  }

  FileReplacement& out_;
  QByteArray cellDefs_;
  QByteArray headerStart_;
  QByteArray rowStart_;
};

}  // namespace

std::unique_ptr<ReportFormatWriter> MakeRtfWriter(FileReplacement& out) { return std::make_unique<RtfWriter>(out); }

}  // namespace dalvo
