// Wrapped and fitted text of report cells, measured and drawn the same way at any resolution:
// lengths in millimetres, lines broken at word boundaries (or inside a word longer than the
// width), never wider than the frame given.
#pragma once
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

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
// Draws one line centred in `rectMm`; a text wider than the rectangle is shrunk to fit.
void DrawFittedText(QPainter& painter, double pxPerMm, const QRectF& rectMm, const QFont& font, const QString& text);

}  // namespace dalvo
