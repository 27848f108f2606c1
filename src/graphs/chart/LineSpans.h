// A reduced line as filled spans: each pixel column's span runs from its highest to its lowest
// point and takes in the rows of the join to the next column that fall in it, so the spans
// filled draw the pixels a segment a column and a segment a join would. A join that skips columns stays a segment; a null point at either end
// of a join leaves it out, so a gap is never bridged.
#pragma once
#include <QLine>
#include <QRect>
#include <span>
#include <vector>

#include "graphs/chart/ColumnReduction.h"

namespace dalvo::chart {

struct LineSpans {
  std::vector<RowSpan> spans;   // one a column, left to right
  std::vector<QLine> segments;  // drawn with the line's pen
};

// With a `lineWidth` above one the joins stay segments drawn with the wide pen.
LineSpans lineSpans(std::span<const PixelColumn> columns, int lineWidth);

// The rectangles a pen `lineWidth` wide fills along the spans (see bandRects).
std::vector<QRect> spanRects(std::span<const RowSpan> spans, int lineWidth);

}  // namespace dalvo::chart
