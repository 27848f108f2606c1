// The rectangles that fill a row of vertical bands, such as the merged marks of a dense series,
// with fewer rows to fill. Filling a rectangle costs mostly per row, and neighbouring bands of a
// trace share most of their rows: those are filled once, across the bands, and each band keeps
// only what sticks out above and below. The pixels covered stay exactly the bands' pixels.
#pragma once
#include <QRect>
#include <span>
#include <vector>

namespace dalvo::chart {

// `bands` left to right: each starts at or right of the one before it.
std::vector<QRect> bandRects(std::span<const QRect> bands);

}  // namespace dalvo::chart
