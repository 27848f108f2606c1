// Glyph runs of report cells.
#include "reports/CellTextBatch.h"

#include <QGlyphRun>
#include <QPainter>

namespace dalvo {

// Cell texts become glyph indexes and positions as they are added and reach the painter as a
// single run in draw, so queued text stays unpainted until draw is called.
CellTextBatch::CellTextBatch(QPainter& painter, const QFont& deviceFont)
    : painter_(painter), glyphs_(deviceFont, *painter.device()) {}

bool CellTextBatch::add(const QRectF& rect, double padding, const QString& text) {
  QPointF origin;
  if (!glyphs_.place(rect, padding, text, &origin)) return false;
  double x = origin.x();
  for (QChar c : text) {
    const PlainCellGlyphs::Glyph& glyph = glyphs_.glyphOf(c);
    indexes_.append(glyph.index);
    positions_.append(QPointF(x, origin.y()));
    x += glyph.advance;
  }
  return true;
}

void CellTextBatch::draw() {
  if (indexes_.isEmpty()) return;
  QGlyphRun run;
  run.setRawFont(glyphs_.font());
  run.setGlyphIndexes(indexes_);
  // Positions are absolute device points, so the run itself is drawn at offset (0, 0).
  run.setPositions(positions_);
  painter_.drawGlyphRun(QPointF(0, 0), run);
  indexes_.clear();
  positions_.clear();
}

}  // namespace dalvo
