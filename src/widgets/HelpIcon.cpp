// Drawing the help icon: a blue disc with a white question mark.
#include "widgets/HelpIcon.h"

#include <QPainter>

#include "widgets/DrawnIcon.h"

namespace dalvo {

QIcon HelpIcon() {
  return DrawnIcon([](QPainter& p, int size) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x6f, 0xc9));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
  });
}

}  // namespace dalvo
