// Wrapped and fitted text of report cells, measured and drawn the same way at any resolution:
// lengths in millimetres, lines broken at word boundaries (or inside a word longer than the
// width), never wider than the frame given.
#pragma once
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class QTextLayout;

namespace dalvo {

// Height in millimetres of `text` wrapped to `widthMm`; every line break of the text starts a
// new line.
double WrappedTextHeight(const QFont& font, const QString& text, double widthMm);
// Width in millimetres of the widest line of `text` unwrapped.
double TextWidth(const QFont& font, const QString& text);

// Draws `text` wrapped inside `rectMm` (millimetres, in the painter's page coordinates of
// `pxPerMm` device pixels per millimetre), centred horizontally, vertically centred or at the
// top, clipped to the rectangle.
void DrawWrappedText(QPainter& painter, double pxPerMm, const QRectF& rectMm, const QFont& font, const QString& text,
                     bool verticallyCentred);
// `font` at the size that gives its point size on a page drawn at `pxPerMm` device pixels per
// millimetre, whatever resolution the painter's device reports.
QFont DeviceReportFont(const QFont& font, QPainter& painter, double pxPerMm);

// A wrapped text laid out once for a device and scale, drawn in frames of the same size
// anywhere on the pages: the header cells repeat on every page.
class PreparedWrappedText {
 public:
  PreparedWrappedText(QPainter& painter, double pxPerMm, const QSizeF& sizeMm, const QFont& font, const QString& text,
                      bool verticallyCentred);
  ~PreparedWrappedText();
  void draw(QPainter& painter, const QPointF& topLeftPx) const;

 private:
  std::unique_ptr<QTextLayout> layout_;
  QSizeF size_;
  QPointF offset_;
};

// Draws one line centred in `rectMm`; a text wider than the rectangle is shrunk to fit.
void DrawFittedText(QPainter& painter, double pxPerMm, const QRectF& rectMm, const QFont& font, const QString& text);

}  // namespace dalvo
