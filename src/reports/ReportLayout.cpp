// Band heights and page breaks of a report.
#include "reports/ReportLayout.h"

#include <algorithm>
#include <cmath>

#include "reports/ReportFonts.h"
#include "reports/ReportText.h"

namespace dalvo {

namespace bands = report_bands;

namespace {

// Rows of `height` millimetres in `room`; a sliver of rounding never loses a row.
int rowsIn(double room) { return std::max(1, int(std::floor(room / bands::kRow + 1e-6))); }

}  // namespace

// The order matters: the title band's limit needs the header band, and the row counts need both.
// Everything the other methods return follows from these members, so they do no text measuring.
ReportLayout::ReportLayout(const ReportData& data)
    : template_(&ReportTemplateFor(data.valueColumns())), rowCount_(std::max(0, data.rowCount)) {
  const ReportTemplate& t = *template_;
  const double width = t.printableWidth();
  const double height = t.printableHeight();
  const double pad = bands::kTextPadding;

  // Header cells all grow to the tallest text; a page keeps room for its footer and one row.
  double tallest = 0;
  const int columns = int(t.columnWidths.size());
  for (int c = 0; c < columns && c < data.headers.size(); ++c)
    tallest = std::max(tallest, WrappedTextHeight(ReportFont(ReportFontRole::Header), data.headers.at(c),
                                                  t.columnWidths[std::size_t(c)] - 2 * pad,
                                                  TextWrapOf(ReportFontRole::Header)) +
                                    2 * pad);
  // The upper limit leaves a later page its footer and one row. std::clamp requires that limit to
  // be no less than kHeaderCell, so a template's printable height has to allow for it.
  headerCell_ = std::clamp(tallest, bands::kHeaderCell, height - bands::kFooter - bands::kRow - bands::kHeaderCellTop);
  headerBand_ = std::max(bands::kHeader, bands::kHeaderCellTop + headerCell_);

  // The title grows downwards and pushes the comment down with it.
  const QFont titleFont = ReportFont(ReportFontRole::Title);
  const QFont commentFont = ReportFont(ReportFontRole::Comment);
  // The fitted widths keep a little slack, so rounding on a device never breaks the last word.
  const double slack = 1;
  // Capped at the printable width; a longer text wraps, and its height is measured at that full
  // width less the padding.
  titleWidth_ = std::min(width, TextWidth(titleFont, data.title) + 2 * pad + slack);
  titleHeight_ = WrappedTextHeight(titleFont, data.title, width - 2 * pad);
  commentWidth_ = std::min(width, TextWidth(commentFont, data.comment) + 2 * pad + slack);
  commentTop_ = std::max(bands::kCommentTop, titleHeight_);
  commentHeight_ = WrappedTextHeight(commentFont, data.comment, width - 2 * pad);
  const double textBottom = commentHeight_ > 0 ? commentTop_ + commentHeight_ : titleHeight_;
  // Leaves room for the header and one row on the first page, which reserves no footer. The inner
  // max keeps the upper limit from dropping below the lower one, as std::clamp requires.
  titleBand_ = std::clamp(textBottom, bands::kTitle, std::max(bands::kTitle, height - headerBand_ - bands::kRow));

  firstPageRows_ = rowsIn(height - titleBand_ - headerBand_);
  laterPageRows_ = rowsIn(height - headerBand_ - bands::kFooter);
}

// Rounds the remaining rows up to whole pages. With 40 rows on the first page and 45 on later
// ones, 100 rows give 1 + (60 + 44) / 45 = 3. An empty report still has one page, and rowsIn
// returns at least 1, so the divisor is never zero.
int ReportLayout::pageCount() const {
  if (rowCount_ <= firstPageRows_) return 1;
  return 1 + (rowCount_ - firstPageRows_ + laterPageRows_ - 1) / laterPageRows_;
}

// Pages past the end give rowCount_, so the result can be one beyond the last row.
int ReportLayout::firstRowOfPage(int page) const {
  if (page <= 0) return 0;
  return std::min(rowCount_, firstPageRows_ + (page - 1) * laterPageRows_);
}

// The row total cuts the last page short: with the same 40, 45 and 100, page 2 starts at row 85
// and holds 100 - 85 = 15.
int ReportLayout::rowsOnPage(int page) const {
  if (page < 0 || page >= pageCount()) return 0;
  return std::min(rowCount_, firstRowOfPage(page) + (page == 0 ? firstPageRows_ : laterPageRows_)) -
         firstRowOfPage(page);
}

// The inverse of firstRowOfPage: with 40 and 45, row 84 is on page 1 and row 85 on page 2. The row
// is not checked against rowCount_.
int ReportLayout::pageOfRow(int row) const {
  if (row < firstPageRows_) return 0;
  return 1 + (row - firstPageRows_) / laterPageRows_;
}

double ReportLayout::columnLeft(int column) const {
  return template_->margins().left + template_->columnLeft(column);
}

// Only page 0 has the title band, so on later pages the header starts right at the top margin.
double ReportLayout::headerTop(int page) const {
  return template_->margins().top + (page == 0 ? titleBand_ : 0);
}

QRectF ReportLayout::titleRect() const {
  const ReportMargins m = template_->margins();
  const double width = template_->printableWidth();
  return {m.left + (width - titleWidth_) / 2, m.top, titleWidth_, titleHeight_};
}

// The height is cut to what the title band has left, and becomes zero when a long title has used
// it all; otherwise the comment would run into the header.
QRectF ReportLayout::commentRect() const {
  const ReportMargins m = template_->margins();
  const double width = template_->printableWidth();
  const double height = std::min(commentHeight_, titleBand_ - commentTop_);
  return {m.left + (width - commentWidth_) / 2, m.top + commentTop_, commentWidth_, std::max(0.0, height)};
}

QRectF ReportLayout::headerCellRect(int page, int column) const {
  return {columnLeft(column), headerTop(page) + bands::kHeaderCellTop, template_->columnWidths[std::size_t(column)],
          headerCell_};
}

// `rowOnPage` counts from 0 on each page, not through the report. Rows start below the whole
// header band, which may reach lower than the header cells.
QRectF ReportLayout::rowCellRect(int page, int rowOnPage, int column) const {
  const double top = headerTop(page) + headerBand_ + rowOnPage * bands::kRow;
  return {columnLeft(column), top, template_->columnWidths[std::size_t(column)], bands::kRow};
}

// Measured up from the bottom margin, so the number keeps its place however many rows the page
// holds.
QRectF ReportLayout::pageNumberRect() const {
  const ReportMargins m = template_->margins();
  const double bandTop = template_->pageSize().height() - m.bottom - bands::kFooter;
  return {m.left, bandTop + bands::kPageNumberTop, template_->printableWidth(), bands::kFooter - bands::kPageNumberTop};
}

}  // namespace dalvo
