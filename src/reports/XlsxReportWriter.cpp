// XLSX export through libxlsxwriter in its constant-memory mode: each row goes to a scratch
// file as it is written, so a report of any length costs the memory of one row. Numbers are
// numeric cells showing the decimals the table shows, dates and times date cells with the
// table's display format.
#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <map>

#include "model/Language.h"
#include "platform/FileReplacement.h"
#include "platform/RunScratch.h"
#include "reports/ReportCellValue.h"
#include "reports/ReportFormatWriter.h"
#include "reports/ReportTemplate.h"
#include "reports/FileCopy.h"

namespace dalvo {

namespace {

// Builds the workbook in a scratch folder and copies it into the replacement file only in
// finish(). begin() opens the book, makes the shared formats, writes the headings and leaves row_
// at the first data row; each row() call then fills one row and moves row_ on. Rows have to go top
// to bottom, because constant-memory mode lets go of a row once a later one is started. Library
// errors pass through check() to fail(), which records them in failure_.
const MessagePair kSheetName{"Отчет", "Report"};

// Excel's column width unit is about one digit of the default font: 1 mm ≈ 0.5 of it.
double columnChars(double mm) { return std::round(mm * 0.5 * 10) / 10; }

class XlsxWriter final : public ReportFormatWriter {
 public:
  explicit XlsxWriter(FileReplacement& out) : out_(out) {}
  // Closes the book only when finish() has not done so. Closing still assembles a file, but inside
  // scratch_, which is destroyed after this body and takes the file with it.
  ~XlsxWriter() override {
    if (book_) workbook_close(book_);
  }

  bool begin(const ReportData& data) override {
    if (!scratch_.isValid()) return fail();
    // The path and folder bytes are members, not locals, so the pointers handed to the library
    // stay good until the book is closed.
    path_ = QFile::encodeName(scratch_.path() + QStringLiteral("/report.xlsx"));
    tmpdir_ = QFile::encodeName(scratch_.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir_.data();
    book_ = workbook_new_opt(path_.constData(), &options);
    if (!book_) return fail();
    sheet_ = workbook_add_worksheet(book_, kSheetName.text().toUtf8().constData());
    if (!sheet_) return fail();
    title_ = format(true, 14.25, false);
    comment_ = format(false, 9.75, false);
    header_ = format(true, 9.75, true);
    format_set_text_wrap(header_);
    format_set_align(header_, LXW_ALIGN_VERTICAL_CENTER);
    cell_ = format(true, 9.75, true);
    // The number format belongs to the cell format, so dates, times with seconds and times without
    // each need a format of their own. The cells themselves hold plain numbers.
    date_ = format(true, 9.75, true);
    format_set_num_format(date_, "dd.mm.yyyy");
    time_ = format(true, 9.75, true);
    format_set_num_format(time_, "hh:mm");
    timeSeconds_ = format(true, 9.75, true);
    format_set_num_format(timeSeconds_, "hh:mm:ss");
    const ReportTemplate& t = ReportTemplateFor(data.valueColumns());
    // Template widths are in millimetres: a 27 mm column becomes 13.5 units.
    for (std::size_t c = 0; c < t.columnWidths.size(); ++c)
      worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), columnChars(t.columnWidths[c]), nullptr);
    worksheet_set_paper(sheet_, 9);  // A4
    if (t.landscape) worksheet_set_landscape(sheet_);
    // The library takes margins in inches.
    worksheet_set_margins(sheet_, t.margins().left / 25.4, t.margins().right / 25.4, t.margins().top / 25.4,
                          t.margins().bottom / 25.4);
    if (!text(0, data.title, title_)) return false;
    // Rows count from 0 and one stays blank above the header. With a comment, the title is row 0,
    // the comment row 1, the header row 3 and the data starts at row 4; without one, the header is
    // row 2 and the data starts at row 3.
    row_ = 1;
    if (!data.comment.isEmpty()) {
      if (!text(1, data.comment, comment_)) return false;
      row_ = 2;
    }
    ++row_;
    headerRow_ = row_;
    worksheet_repeat_rows(sheet_, lxw_row_t(headerRow_), lxw_row_t(headerRow_));
    for (int c = 0; c < data.headers.size(); ++c)
      if (!check(worksheet_write_string(sheet_, lxw_row_t(row_), lxw_col_t(c), data.headers.at(c).toUtf8().constData(), header_)))
        return false;
    ++row_;
    return true;
  }

  bool row(const QStringList& cells) override {
    for (int c = 0; c < cells.size(); ++c) {
      // The column index goes in with the text, so the kind of a cell can depend on its place as
      // well as on what it says.
      const ReportCellValue v = ClassifyReportCell(cells.at(c), c);
      const auto r = lxw_row_t(row_);
      const auto col = lxw_col_t(c);
      lxw_error e = LXW_NO_ERROR;
      switch (v.kind) {
        case ReportCellValue::Kind::Text: e = worksheet_write_string(sheet_, r, col, cells.at(c).toUtf8().constData(), cell_); break;
        case ReportCellValue::Kind::Number:
          e = worksheet_write_number(sheet_, r, col, v.number, numberFormat(v.decimals));
          break;
        case ReportCellValue::Kind::Date: e = worksheet_write_number(sheet_, r, col, v.number, date_); break;
        case ReportCellValue::Kind::Time:
          e = worksheet_write_number(sheet_, r, col, v.number, v.seconds ? timeSeconds_ : time_);
          break;
      }
      // Stops at the first cell that fails and leaves row_ where it was.
      if (!check(e)) return false;
    }
    ++row_;
    return true;
  }

  bool finish() override {
    // workbook_close() writes the file and frees the book even when it fails, so book_ is cleared
    // before the result is looked at; otherwise the destructor would close it a second time.
    const lxw_error e = workbook_close(book_);
    book_ = nullptr;
    if (e != LXW_NO_ERROR) return fail();
    // A stop returns false without touching failure_, so it does not look like a write error. It
    // is asked once, between assembling the workbook and copying it.
    if (keepGoing_ && !keepGoing_()) return false;
    return CopyFileInto(QFile::decodeName(path_), out_, failure_);
  }

  WriteFailure failure() const override { return failure_; }

 private:
  // The format belongs to book_ and is freed with it, so nothing here deletes one.
  lxw_format* format(bool bold, double points, bool framed) {
    lxw_format* f = workbook_add_format(book_);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, points);
    if (bold) format_set_bold(f);
    if (framed) {
      format_set_border(f, LXW_BORDER_THIN);
      format_set_align(f, LXW_ALIGN_CENTER);
    }
    return f;
  }

  // "0", "0.0", "0.00", ...: the General format would show 17,80 as 17.8 and 18,00 as 18.
  lxw_format* numberFormat(int decimals) {
    // The reference points at the map's own slot, which starts as null, so assigning f also stores
    // the format for later cells. Two decimals give the code "0.00", zero gives "0".
    lxw_format*& f = numberFormats_[decimals];
    if (!f) {
      f = format(true, 9.75, true);
      QByteArray code("0");
      if (decimals > 0) code += '.' + QByteArray(decimals, '0');
      format_set_num_format(f, code.constData());
    }
    return f;
  }

  bool text(int row, const QString& value, lxw_format* f) {
    return check(worksheet_write_string(sheet_, lxw_row_t(row), 0, value.toUtf8().constData(), f));
  }

  bool check(lxw_error e) { return e == LXW_NO_ERROR || fail(); }

  bool fail() {
    // The first failure is kept, since later ones tend to follow from it. EIO stands in when errno
    // holds nothing.
    if (!failure_.failed()) failure_ = {WriteStep::Write, errno ? errno : EIO, {}};
    return false;
  }

  FileReplacement& out_;
  QTemporaryDir scratch_{RunScratchTemplate(QStringLiteral("xlsx"))};
  QByteArray path_;
  QByteArray tmpdir_;
  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* title_ = nullptr;
  lxw_format* comment_ = nullptr;
  lxw_format* header_ = nullptr;
  lxw_format* cell_ = nullptr;
  lxw_format* date_ = nullptr;
  lxw_format* time_ = nullptr;
  lxw_format* timeSeconds_ = nullptr;
  std::map<int, lxw_format*> numberFormats_;  // by decimals, made as the cells need them
  int row_ = 0;
  int headerRow_ = 0;
  WriteFailure failure_;
};

}  // namespace

std::unique_ptr<ReportFormatWriter> MakeXlsxWriter(FileReplacement& out) { return std::make_unique<XlsxWriter>(out); }

}  // namespace dalvo
