// The search walks the framed texts of one page at a time, fetching a page's rows only when it
// gets there.
#include "reports/ReportFind.h"

#include <algorithm>
#include <functional>

namespace dalvo {

namespace {

using TextVisitor = std::function<bool(int item, const QRectF& rectMm, const QString& text)>;

// Offers each framed text of `page` in reading order until `visit` says stop.
void visitPage(const ReportData& data, const ReportLayout& layout, int page, const TextVisitor& visit) {
  int item = 0;
  const auto offer = [&](const QRectF& rect, const QString& text) { return visit(item++, rect, text); };
  if (page == 0 && (offer(layout.titleRect(), data.title) || offer(layout.commentRect(), data.comment))) return;
  const int columns = std::min(int(data.headers.size()), int(layout.pageTemplate().columnWidths.size()));
  for (int c = 0; c < columns; ++c)
    if (offer(layout.headerCellRect(page, c), data.headers.at(c))) return;
  const int first = layout.firstRowOfPage(page);
  for (int i = 0; data.rowTexts && i < layout.rowsOnPage(page); ++i) {
    const QStringList cells = data.rowTexts(first + i);
    for (int c = 0; c < columns && c < cells.size(); ++c)
      if (offer(layout.rowCellRect(page, i, c), cells.at(c))) return;
  }
  if (page > 0) offer(layout.pageNumberRect(), ReportLayout::pageNumberText(page));
}

}  // namespace

std::optional<ReportMatch> FindInReport(const ReportData& data, const ReportLayout& layout, const QString& text,
                                        int page, int afterItem) {
  if (text.isEmpty()) return std::nullopt;
  const int pages = layout.pageCount();
  page = std::clamp(page, 0, pages - 1);
  std::optional<ReportMatch> found;
  // The starting page twice: after `afterItem` first, up to it once the search has gone round.
  for (int step = 0; step <= pages && !found; ++step) {
    const int p = (page + step) % pages;
    visitPage(data, layout, p, [&](int item, const QRectF& rect, const QString& t) {
      if (step == 0 && item <= afterItem) return false;
      if (step == pages && item > afterItem) return true;
      if (!t.contains(text, Qt::CaseInsensitive)) return false;
      found = ReportMatch{p, item, rect};
      return true;
    });
  }
  return found;
}

}  // namespace dalvo
