// Point marks of graph series: the nine styles a graph set names, how a set's style text maps to
// a style, and the name written back for each.
#pragma once
#include <QString>

namespace dalvo {

// In the order of the style indices stored sets rely on.
enum class PointStyle : int { Rectangle, Circle, Triangle, DownTriangle, Cross, DiagCross, Star, Diamond, SmallDot };

inline constexpr int kPointStyleCount = 9;

// The style a set's text stands for. An empty text continues the run of the channels before it:
// `previous` + 1, wrapping to Rectangle after SmallDot. Any other unknown text gives SmallDot.
PointStyle PointStyleFromText(const QString& text, PointStyle previous);
// The text a set file stores for `style`.
QString PointStyleName(PointStyle style);

// How a style's marks are drawn: the line styles (Cross and after) have an outline; rectangles
// and diamonds are 3 x 3 pixels, the others 4 x 4.
struct PointMarks {
  PointStyle style = PointStyle::Rectangle;
  bool outline = false;
  int size = 4;
};
PointMarks PointMarksOf(PointStyle style);

}  // namespace dalvo
