// Drawing the copy icon: a sheet behind, offset up and left, and a sheet in front, both with
// lines of text.
#include "widgets/CopyIcon.h"

#include <QPainter>

#include "widgets/DrawnIcon.h"

namespace dalvo {

namespace {

void drawSheet(QPainter& p, const QRectF& sheet, double unit) {
  p.setBrush(Qt::white);
  p.drawRect(sheet);
  for (double y = sheet.top() + 2 * unit; y < sheet.bottom() - unit; y += 1.5 * unit)
    p.drawLine(QPointF(sheet.left() + unit, y), QPointF(sheet.right() - unit, y));
}

}  // namespace

QIcon CopyIcon() {
  return DrawnIcon([](QPainter& p, int size) {
    const double unit = size / 16.0;
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), unit));
    drawSheet(p, QRectF(1.5 * unit, 1.5 * unit, 8.5 * unit, 10 * unit), unit);
    drawSheet(p, QRectF(6 * unit, 4.5 * unit, 8.5 * unit, 10 * unit), unit);
  });
}

}  // namespace dalvo
