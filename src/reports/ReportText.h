// Wrapped and fitted text of report cells, measured and drawn the same way at any resolution:
// lengths in millimetres, lines broken at word boundaries (a title or comment inside a word
// longer than the width; a column title only between words, its font shrunk to fit the widest),
// never wider than the frame given, lines as far apart at any scale as the layout measured them.
// A laid-out text can be drawn on a QPainter or taken as glyph runs, which is how the PDF export
// writes it.
#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

#include "reports/ReportFonts.h"

class QPainter;
class QPaintDevice;
class QTextLayout;

namespace dalvo {

// The 1200 dpi device text is measured on for the layout; the PDF export lays its texts out on
// it too, so its pages have exactly the measured widths.
const QPaintDevice& ReportMeasuringDevice();

// How a wrapped text may break: anywhere a line must (words first), or between words only.
enum class TextWrap { Anywhere, BetweenWords };
inline TextWrap TextWrapOf(ReportFontRole role) {
  return role == ReportFontRole::Header ? TextWrap::BetweenWords : TextWrap::Anywhere;
}

// Height in millimetres of `text` wrapped to `widthMm`; every line break of the text starts a
// new line.
double WrappedTextHeight(const QFont& font, const QString& text, double widthMm, TextWrap wrap = TextWrap::Anywhere);
// Width in millimetres of the widest line of `text` unwrapped.
double TextWidth(const QFont& font, const QString& text);

// `font` at the size that gives its point size on a page drawn at `pxPerMm` device pixels per
// millimetre, whatever resolution the device reports.
QFont DeviceReportFont(const QFont& font, const QPaintDevice& device, double pxPerMm);
QFont DeviceReportFont(const QFont& font, QPainter& painter, double pxPerMm);

// The characters each glyph of a laid-out text stands for: `visit(font, glyph, characters)` once
// for every glyph that starts a character's cluster (the glyphs of one character after its
// first are skipped; a ligature gets all of its characters).
using GlyphTextVisitor = std::function<void(const QRawFont& font, quint32 glyph, const QString& characters)>;

// A text laid out for a device and scale: positions in device pixels from the origin of the
// frame it was laid out for (its top-left corner).
class LaidOutText {
 public:
  virtual ~LaidOutText();
  bool isEmpty() const;
  // The frame the text is clipped to, in device pixels from the same origin.
  QRectF clip() const { return clip_; }
  void draw(QPainter& painter, const QPointF& originPx) const;
  QList<QGlyphRun> glyphRuns() const;
  void visitGlyphTexts(const GlyphTextVisitor& visit) const;

 protected:
  LaidOutText();
  std::unique_ptr<QTextLayout> layout_;
  QRectF clip_;
};

// A wrapped text, laid out once and drawn in frames of the same size anywhere on the pages: the
// header cells repeat on every page.
class PreparedWrappedText : public LaidOutText {
 public:
  PreparedWrappedText(const QPaintDevice& device, double pxPerMm, const QSizeF& sizeMm, const QFont& font,
                      const QString& text, bool verticallyCentred, TextWrap wrap = TextWrap::Anywhere);
  PreparedWrappedText(QPainter& painter, double pxPerMm, const QSizeF& sizeMm, const QFont& font, const QString& text,
                      bool verticallyCentred, TextWrap wrap = TextWrap::Anywhere);
  void draw(QPainter& painter, const QPointF& topLeftPx) const { LaidOutText::draw(painter, topLeftPx); }
};

// One line centred in a frame of `sizeMm`; a text wider than the frame less its padding is
// shrunk to fit.
class FittedTextLine : public LaidOutText {
 public:
  FittedTextLine(const QPaintDevice& device, double pxPerMm, const QSizeF& sizeMm, const QFont& font,
                 const QString& text);
};

// Draws `text` wrapped inside `rectMm` (millimetres, in the painter's page coordinates of
// `pxPerMm` device pixels per millimetre), centred horizontally, vertically centred or at the
// top, clipped to the rectangle.
void DrawWrappedText(QPainter& painter, double pxPerMm, const QRectF& rectMm, const QFont& font, const QString& text,
                     bool verticallyCentred, TextWrap wrap = TextWrap::Anywhere);
// Draws one line centred in `rectMm`; a text wider than the rectangle is shrunk to fit.
void DrawFittedText(QPainter& painter, double pxPerMm, const QRectF& rectMm, const QFont& font, const QString& text);

}  // namespace dalvo
