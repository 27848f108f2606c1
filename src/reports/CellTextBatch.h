// The data cells of a page drawn as one glyph run. A page holds hundreds of short texts made of
// a dozen characters (digits, comma, point, colon, minus); shaping each of them and handing
// each to the paint engine on its own is where drawing a long report spent its time. Here every
// character's glyph and advance is looked up once, a cell's glyphs are placed exactly where a
// centred single line would put them, and the page's cells go to the engine in one call.
#pragma once
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace dalvo {

class CellTextBatch {
 public:
  // `deviceFont`: the cell font at the size it has on the painter's device.
  CellTextBatch(QPainter& painter, const QFont& deviceFont);

  // Queues `text` centred in `rect` (device pixels) with `padding` on either side. False, with
  // nothing queued, when the text needs the general text path: a character outside the plain
  // set or missing from the font, or a text too wide for the cell, which is shrunk instead.
  bool add(const QRectF& rect, double padding, const QString& text);
  // Draws and forgets everything queued.
  void draw();

 private:
  struct Glyph {
    quint32 index = 0;
    double advance = 0;
  };
  const Glyph* glyphOf(QChar c);

  QPainter& painter_;
  QRawFont font_;
  bool usable_ = false;
  QHash<char16_t, Glyph> glyphs_;
  QList<quint32> indexes_;
  QList<QPointF> positions_;
};

}  // namespace dalvo
