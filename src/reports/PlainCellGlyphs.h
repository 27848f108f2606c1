// The glyphs of plain cell texts. A page holds hundreds of short texts made of a dozen
// characters (digits, comma, point, colon, minus); shaping each of them on its own is where
// drawing a long report spent its time. Here every character's glyph and advance is looked up
// once, and a text is placed exactly where a centred single line of the general text path
// (FittedTextLine) would put it. Texts with other characters, or too wide for their cell, are
// left to that path.
#pragma once
#include <QByteArrayView>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <array>

class QFont;
class QPaintDevice;

namespace dalvo {

// A character of a text given as a string or as bytes (a byte beyond ASCII is no plain character).
inline QChar PlainChar(QChar c) { return c; }
inline QChar PlainChar(char c) { return QChar(char16_t(uchar(c))); }

class PlainCellGlyphs {
 public:
  struct Glyph {
    quint32 index = 0;  // 0: not a plain glyph of this font
    double advance = 0;
  };

  // `deviceFont`: the cell font at the size it has on `device`.
  PlainCellGlyphs(const QFont& deviceFont, const QPaintDevice& device);

  // The raw font the device would use for the font.
  const QRawFont& font() const { return font_; }

  // The origin of the first glyph of `text` centred in `rect` (device pixels) with `padding` on
  // either side; false when the text needs the general text path: a character outside the plain
  // set or missing from the font, or a text too wide for the cell, which is shrunk instead.
  bool place(const QRectF& rect, double padding, const QString& text, QPointF* origin);
  // The same for a text given as UTF-8 (any byte beyond ASCII sends it the general way).
  bool place(const QRectF& rect, double padding, QByteArrayView utf8, QPointF* origin);
  // The glyph of a character of a text place() accepted.
  const Glyph& glyphOf(QChar c) const { return glyphs_[c.unicode() - kFirst]; }
  const Glyph& glyphOf(char c) const { return glyphs_[uchar(c) - kFirst]; }

 private:
  template <class Text>
  bool placeText(const QRectF& rect, double padding, const Text& text, QPointF* origin);
  static constexpr char16_t kFirst = 0x20;
  static constexpr char16_t kEnd = 0x7f;
  const Glyph* lookUp(QChar c);

  QRawFont font_;
  bool usable_ = false;
  std::array<Glyph, kEnd - kFirst> glyphs_{};
  std::array<bool, kEnd - kFirst> known_{};
};

}  // namespace dalvo
