// Point styles as graph set files name them: how a set's style text maps to one of the chart's
// nine styles, the name written back for each, and the marks a style is drawn with in a set.
#pragma once
#include <QString>

#include "graphs/chart/PointStyle.h"

namespace dalvo {

using chart::PointStyle;

// The style a set's text stands for. An empty text continues the run of the channels before it:
// `previous` + 1, wrapping to Rectangle after SmallDot. Any other unknown text gives SmallDot.
PointStyle PointStyleFromText(const QString& text, PointStyle previous);
// The text a set file stores for `style`.
QString PointStyleName(PointStyle style);

// A set's marks of `style`, visible: the line styles (Cross and after) have an outline;
// rectangles and diamonds are 3 x 3 pixels, the others 4 x 4.
chart::PointMarks PointMarksOf(PointStyle style);
// The outline of a series' marks: its own colour, a shade darker, so crosses and stars (drawn
// by their outline alone) keep the series apart.
QColor OutlineColorOf(const QColor& seriesColor);

}  // namespace dalvo
