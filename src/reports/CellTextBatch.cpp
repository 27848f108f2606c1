// Glyph runs of report cells.
#include "reports/CellTextBatch.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

namespace dalvo {

namespace {

// Characters that shape to one glyph each, with no ligature or mark: what dates, times and
// values are written with. Letters go the general way.
bool isPlain(QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f && !c.isLetter(); }

// The font engine the painter's device would use for `font`, as a raw font.
QRawFont deviceRawFont(QPainter& painter, const QFont& font) {
  QTextLayout layout(QStringLiteral("0"), font, painter.device());
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return runs.isEmpty() ? QRawFont() : runs.first().rawFont();
}

}  // namespace

CellTextBatch::CellTextBatch(QPainter& painter, const QFont& deviceFont)
    : painter_(painter), font_(deviceRawFont(painter, deviceFont)) {
  // A bold face the system has to synthesise would lose its emboldening in a raw glyph run.
  usable_ = font_.isValid() && (!deviceFont.bold() || font_.weight() >= QFont::DemiBold);
}

const CellTextBatch::Glyph* CellTextBatch::glyphOf(QChar c) {
  auto it = glyphs_.constFind(c.unicode());
  if (it != glyphs_.constEnd()) return &it.value();
  Glyph glyph;
  if (isPlain(c)) {
    const QList<quint32> indexes = font_.glyphIndexesForString(QString(c));
    if (indexes.size() == 1 && indexes.first() != 0) {
      glyph.index = indexes.first();
      glyph.advance = font_.advancesForGlyphIndexes(indexes).value(0).x();
    }
  }
  it = glyphs_.insert(c.unicode(), glyph);
  return &it.value();
}

bool CellTextBatch::add(const QRectF& rect, double padding, const QString& text) {
  if (!usable_) return false;
  double width = 0;
  for (QChar c : text) {
    const Glyph* glyph = glyphOf(c);
    if (glyph->index == 0) return false;
    width += glyph->advance;
  }
  if (width > rect.width() - 2 * padding) return false;
  // Where a centred single line puts its baseline and its first glyph.
  double x = rect.left() + (rect.width() - width) / 2;
  const double baseline = rect.top() + (rect.height() - (font_.ascent() + font_.descent())) / 2 + font_.ascent();
  for (QChar c : text) {
    const Glyph* glyph = glyphOf(c);
    indexes_.append(glyph->index);
    positions_.append(QPointF(x, baseline));
    x += glyph->advance;
  }
  return true;
}

void CellTextBatch::draw() {
  if (indexes_.isEmpty()) return;
  QGlyphRun run;
  run.setRawFont(font_);
  run.setGlyphIndexes(indexes_);
  run.setPositions(positions_);
  painter_.drawGlyphRun(QPointF(0, 0), run);
  indexes_.clear();
  positions_.clear();
}

}  // namespace dalvo
