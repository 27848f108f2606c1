// Column titles of a report broken only between words: at spaces, after "/" and after ",". A
// word wider than its column shrinks the whole title's font, as a data cell's text shrinks to
// fit, and is cut into pieces only when even the smallest font cannot hold it.
#pragma once
#include <QFont>
#include <QStringList>

namespace dalvo {

struct ColumnTitleLines {
  QStringList lines;  // each fits `widthMm` at the scaled font; never empty for a non-empty title
  double scale = 1;   // of the font's point size
};

// Measured on the report's measuring device, so every device draws the same lines.
ColumnTitleLines BreakColumnTitle(const QFont& font, const QString& text, double widthMm);

}  // namespace dalvo
