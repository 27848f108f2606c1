// Drawing the help icon: a blue disc with a white question mark.
#include "widgets/HelpIcon.h"

#include <QPainter>
#include <QPixmap>

namespace dalvo {

QIcon HelpIcon() {
  QIcon icon;
  for (int size : {16, 24, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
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
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace dalvo
