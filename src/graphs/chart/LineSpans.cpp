// Spans as the raster engine draws the one-pixel segments they replace: a column's segment from
// its top to its bottom row, both included, and a join to the next column down its first column.
#include "graphs/chart/LineSpans.h"

#include <algorithm>
#include <cstdlib>

#include "graphs/chart/BandRects.h"

namespace dalvo::chart {

namespace {

struct Span {
  int top = 0;
  int bottom = 0;
  bool any = false;
  void include(int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    if (!any) {
      top = lo;
      bottom = hi;
      any = true;
    } else {
      top = std::min(top, lo);
      bottom = std::max(bottom, hi);
    }
  }
};

// The pixels a pen `width` wide covers along a one-pixel column span, as the raster engine
// places wide aliased pens: the spare pixel of an odd width right of and below the point, square
// caps half a width beyond the ends.
QRect widened(const RowSpan& span, int width) {
  const int half = width / 2;
  return QRect(span.x - half, span.top - half, width, span.bottom - span.top + width);
}

}  // namespace

LineSpans lineSpans(std::span<const PixelColumn> columns, int lineWidth) {
  const bool thin = lineWidth <= 1;
  std::vector<Span> spans(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].hasOrdinary) spans[i].include(columns[i].top, columns[i].bottom);
  LineSpans out;
  for (std::size_t i = 1; i < columns.size(); ++i) {
    const PixelColumn& left = columns[i - 1];
    const PixelColumn& right = columns[i];
    if (!left.lastOrdinary || !right.firstOrdinary) continue;
    const int a = left.lastRow, b = right.firstRow;
    const int dx = right.x - left.x;
    if (dx == 0) {
      spans[i].include(a, b);
    } else if (dx == 1 && thin) {
      // A steep one-pixel line between neighbouring columns keeps every row but its end in its
      // first column; its end is in the right column's span already.
      if (std::abs(b - a) <= 1) continue;
      spans[i - 1].include(a, b > a ? b - 1 : b + 1);
    } else {
      out.segments.emplace_back(left.x, a, right.x, b);
    }
  }
  out.spans.reserve(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (spans[i].any) out.spans.push_back({columns[i].x, spans[i].top, spans[i].bottom});
  return out;
}

std::vector<QRect> spanRects(std::span<const RowSpan> spans, int lineWidth) {
  const int width = std::max(1, lineWidth);
  std::vector<QRect> rects;
  rects.reserve(spans.size());
  for (const RowSpan& span : spans) rects.push_back(widened(span, width));
  return bandRects(rects);
}

}  // namespace dalvo::chart
