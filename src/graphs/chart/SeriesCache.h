// What the series painter keeps of a dense series between redraws: its reduction, and the
// rectangles of its line and its marks made from it, each with the look it was made for. A
// redraw of an unchanged view (a moving cursor, a window uncovered) only fills them.
#pragma once
#include <QLine>
#include <QRect>
#include <cstdint>
#include <vector>

#include "graphs/chart/ColumnReduction.h"
#include "graphs/chart/PointMarkBatch.h"

namespace dalvo::chart {

// A value made from the current reduction for a look, kept while neither changes.
template <class Look, class Value>
struct Kept {
  std::uint64_t generation = 0;  // none: reductions count from one
  Look look{};
  Value value{};
};

struct LineLook {
  int lineWidth = 1;
  bool raster = false;  // spans filled as rectangles; elsewhere stroked, a hairline at any scale
  PointMarkBatch::CentreCover cover;  // of the marks drawn over the line
  bool operator==(const LineLook&) const = default;
};

struct LinePlan {
  std::vector<QLine> segments;  // a segment from a point to itself is a dot
  std::vector<QRect> rects;
};

struct SeriesCache {
  ReducedView view;
  Kept<LineLook, LinePlan> line;
  Kept<PointMarkBatch::Look, PointMarkBatch::BandPlan> marks;

  template <class Look, class Value, class Make>
  const Value& keep(Kept<Look, Value>& kept, const Look& look, Make make) {
    if (kept.generation != view.generation() || !(kept.look == look)) {
      kept.value = make();
      kept.look = look;
      kept.generation = view.generation();
    }
    return kept.value;
  }
};

}  // namespace dalvo::chart
