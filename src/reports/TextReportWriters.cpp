// Plain text and CSV exports. Plain text lines up the columns in fixed widths (a first pass
// over the rows finds them); CSV is the bare table for scripts and spreadsheets: semicolons,
// since the numbers carry a decimal comma, UTF-8 with a byte-order mark, CR LF lines.
#include <algorithm>
#include <vector>

#include "platform/FileReplacement.h"
#include "reports/ReportFormatWriter.h"

namespace dalvo {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

class TextWriter final : public ReportFormatWriter {
 public:
  explicit TextWriter(FileReplacement& out) : out_(out) {}

  bool begin(const ReportData& data) override {
    widths_.assign(std::size_t(data.headers.size()), 0);
    measure(data.headers);
    for (int r = 0; r < data.rowCount; ++r) measure(data.rowTexts(r));
    QString head = data.title + QStringLiteral("\n");
    if (!data.comment.isEmpty()) head += data.comment + QStringLiteral("\n");
    head.remove(QLatin1Char('\r'));
    head.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QStringList rule;
    for (int w : widths_) rule << QString(w, QLatin1Char('-'));
    return out_.write(head.toUtf8() + kLineEnd) && row(data.headers) &&
           out_.write(rule.join(QStringLiteral("  ")).toUtf8() + kLineEnd);
  }

  bool row(const QStringList& cells) override {
    QString line;
    for (int c = 0; c < int(widths_.size()); ++c) {
      if (c) line += QStringLiteral("  ");
      const QString text = c < cells.size() ? cells.at(c) : QString();
      // Dates and times on the left, values right-aligned so the decimal commas line up.
      line += c < 2 ? text.leftJustified(widths_[std::size_t(c)]) : text.rightJustified(widths_[std::size_t(c)]);
    }
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return out_.write(line.toUtf8() + kLineEnd);
  }

  bool finish() override { return true; }

 private:
  void measure(const QStringList& cells) {
    for (int c = 0; c < int(widths_.size()) && c < cells.size(); ++c)
      widths_[std::size_t(c)] = std::max(widths_[std::size_t(c)], int(cells.at(c).size()));
  }

  FileReplacement& out_;
  std::vector<int> widths_;
};

// A field as it stands, or quoted with its quotes doubled when it holds a separator, a quote or
// a line break.
void appendCsvField(QByteArray& line, QByteArrayView text) {
  const bool quote = std::any_of(text.begin(), text.end(), [](char c) { return c == ';' || c == '"' || c == '\n' || c == '\r'; });
  if (!quote) {
    line += text;
    return;
  }
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

class CsvWriter final : public ByteRowWriter<ReportFormatWriter> {
 public:
  explicit CsvWriter(FileReplacement& out) : out_(out) {}
  bool begin(const ReportData& data) override { return out_.write(QByteArrayLiteral("\xEF\xBB\xBF")) && row(data.headers); }
  bool rowCells(const ReportRowCells& cells) override {
    line_.resize(0);  // keeps its room for the next row
    for (int i = 0; i < cells.size(); ++i) {
      if (i) line_ += ';';
      appendCsvField(line_, cells.cell(i));
    }
    line_ += kLineEnd;
    return out_.write(line_);
  }
  bool finish() override { return true; }

 private:
  FileReplacement& out_;
  QByteArray line_;
};

}  // namespace

std::unique_ptr<ReportFormatWriter> MakeTextWriter(FileReplacement& out) { return std::make_unique<TextWriter>(out); }
std::unique_ptr<ReportFormatWriter> MakeCsvWriter(FileReplacement& out) { return std::make_unique<CsvWriter>(out); }

}  // namespace dalvo
