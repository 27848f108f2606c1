// The search walks pages, fetching each page's rows only when it gets there.
#include "reports/ReportFind.h"

#include <algorithm>

namespace dalvo {

namespace {

bool pageHolds(const ReportData& data, const ReportLayout& layout, int page, const QString& text) {
  const auto has = [&](const QString& s) { return s.contains(text, Qt::CaseInsensitive); };
  if (std::any_of(data.headers.begin(), data.headers.end(), has)) return true;
  if (page == 0 && (has(data.title) || has(data.comment))) return true;
  if (page > 0 && has(ReportLayout::pageNumberText(page))) return true;
  const int first = layout.firstRowOfPage(page);
  for (int r = first; r < first + layout.rowsOnPage(page); ++r) {
    const QStringList cells = data.rowTexts(r);
    if (std::any_of(cells.begin(), cells.end(), has)) return true;
  }
  return false;
}

}  // namespace

std::optional<int> FindReportPage(const ReportData& data, const ReportLayout& layout, const QString& text,
                                  int afterPage) {
  if (text.isEmpty()) return std::nullopt;
  const int pages = layout.pageCount();
  for (int i = 1; i <= pages; ++i) {
    const int page = (afterPage + i + pages) % pages;
    if (pageHolds(data, layout, page, text)) return page;
  }
  return std::nullopt;
}

}  // namespace dalvo
