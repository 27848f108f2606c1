// The style texts of graph set files. Only the letters that tell the nine names apart are looked
// at, as sets written by older versions hold abbreviated or truncated names.
#include "graphs/PointStyleText.h"

namespace dalvo {

namespace {

// Kept in the order of PointStyle, whose value is the index PointStyleName uses.
const char* const kStyleNames[chart::kPointStyleCount] = {"Rectangle", "Circle", "Triangle", "Down",    "Cross",
                                                   "DiagCross", "Star",   "Diamond",  "SmallDot"};

// Gives a null character past the end, so a truncated name fails the comparison and takes the
// other style of its pair.
QChar letterAt(const QString& text, int i) { return i < text.size() ? text[i] : QChar(); }

}  // namespace

PointStyle PointStyleFromText(const QString& text, PointStyle previous) {
  if (text.isEmpty()) {
    const int next = int(previous) + 1;
    return next >= chart::kPointStyleCount ? PointStyle::Rectangle : PointStyle(next);
  }
  switch (text[0].unicode()) {
    case 'R':
      return PointStyle::Rectangle;
    case 'T':
      return PointStyle::Triangle;
    case 'C':
      // "Ci" is enough for Circle; a lone "C" reads as Cross.
      return letterAt(text, 1) == QLatin1Char('i') ? PointStyle::Circle : PointStyle::Cross;
    case 'D':
      if (letterAt(text, 1) == QLatin1Char('o')) return PointStyle::DownTriangle;
      // Diamond and DiagCross first differ in the fourth letter, so "Dia" reads as DiagCross.
      return letterAt(text, 3) == QLatin1Char('m') ? PointStyle::Diamond : PointStyle::DiagCross;
    case 'S':
      return letterAt(text, 1) == QLatin1Char('m') ? PointStyle::SmallDot : PointStyle::Star;
    default:
      return PointStyle::SmallDot;
  }
}

QString PointStyleName(PointStyle style) {
  const int i = int(style);
  // A value outside the nine styles is written as Rectangle.
  return QString::fromLatin1(i >= 0 && i < chart::kPointStyleCount ? kStyleNames[i] : kStyleNames[0]);
}

chart::PointMarks PointMarksOf(PointStyle style) {
  chart::PointMarks marks;
  marks.visible = true;
  marks.style = style;
  // Relies on the enum order: Cross, DiagCross, Star, Diamond and SmallDot get the outline, and a
  // style inserted before Cross would not.
  marks.outline = int(style) >= int(PointStyle::Cross);
  marks.width = marks.height = style == PointStyle::Rectangle || style == PointStyle::Diamond ? 3 : 4;
  return marks;
}

QColor OutlineColorOf(const QColor& seriesColor) { return seriesColor.darker(140); }

}  // namespace dalvo
