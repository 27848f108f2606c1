// The plain data cells of a page drawn on a QPainter as one glyph run: a page's cells go to the
// paint engine in one call instead of one shaped text each.
#pragma once
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "reports/PlainCellGlyphs.h"

class QPainter;

namespace dalvo {

class CellTextBatch {
 public:
  // `deviceFont`: the cell font at the size it has on the painter's device.
  CellTextBatch(QPainter& painter, const QFont& deviceFont);

  // Queues `text` centred in `rect` (device pixels) with `padding` on either side. False, with
  // nothing queued, when the text needs the general text path (PlainCellGlyphs::place).
  bool add(const QRectF& rect, double padding, const QString& text);
  // Draws and forgets everything queued.
  void draw();

 private:
  QPainter& painter_;
  PlainCellGlyphs glyphs_;
  QList<quint32> indexes_;
  QList<QPointF> positions_;
};

}  // namespace dalvo
