// Plain glyphs: printable ASCII that is not a letter shapes to one glyph per character, with no
// ligature or mark.
#include "reports/PlainCellGlyphs.h"

#include <QGlyphRun>
#include <QTextLayout>

namespace dalvo {

namespace {

// The font engine `device` would use for `font`, as a raw font.
QRawFont deviceRawFont(const QFont& font, const QPaintDevice& device) {
  QTextLayout layout(QStringLiteral("0"), font, const_cast<QPaintDevice*>(&device));
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return runs.isEmpty() ? QRawFont() : runs.first().rawFont();
}

}  // namespace

PlainCellGlyphs::PlainCellGlyphs(const QFont& deviceFont, const QPaintDevice& device)
    : font_(deviceRawFont(deviceFont, device)) {
  // A bold face the system has to synthesise would lose its emboldening in a raw glyph run.
  usable_ = font_.isValid() && (!deviceFont.bold() || font_.weight() >= QFont::DemiBold);
}

const PlainCellGlyphs::Glyph* PlainCellGlyphs::lookUp(QChar c) {
  const char16_t u = c.unicode();
  if (u < kFirst || u >= kEnd) return nullptr;
  const std::size_t i = u - kFirst;
  if (!known_[i]) {
    known_[i] = true;
    const QList<quint32> indexes = c.isLetter() ? QList<quint32>() : font_.glyphIndexesForString(QString(c));
    if (indexes.size() == 1 && indexes.first() != 0)
      glyphs_[i] = {indexes.first(), font_.advancesForGlyphIndexes(indexes).value(0).x()};
  }
  return glyphs_[i].index ? &glyphs_[i] : nullptr;
}

template <class Text>
bool PlainCellGlyphs::placeText(const QRectF& rect, double padding, const Text& text, QPointF* origin) {
  if (!usable_) return false;
  double width = 0;
  for (const auto c : text) {
    const Glyph* glyph = lookUp(PlainChar(c));
    if (!glyph) return false;
    width += glyph->advance;
  }
  if (width > rect.width() - 2 * padding) return false;
  // Where a centred single line puts its baseline and its first glyph.
  *origin = QPointF(rect.left() + (rect.width() - width) / 2,
                    rect.top() + (rect.height() - (font_.ascent() + font_.descent())) / 2 + font_.ascent());
  return true;
}

bool PlainCellGlyphs::place(const QRectF& rect, double padding, const QString& text, QPointF* origin) {
  return placeText(rect, padding, text, origin);
}

bool PlainCellGlyphs::place(const QRectF& rect, double padding, QByteArrayView utf8, QPointF* origin) {
  return placeText(rect, padding, utf8, origin);
}

}  // namespace dalvo
