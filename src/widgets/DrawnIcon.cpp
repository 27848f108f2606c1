// The sizes a drawn icon comes in and the transparent squares it is drawn on.
#include "widgets/DrawnIcon.h"

#include <QPainter>
#include <QPixmap>

namespace dalvo {

QIcon DrawnIcon(const std::function<void(QPainter&, int size)>& draw) {
  QIcon icon;
  for (int size : {16, 24, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    {
      QPainter p(&pixmap);
      draw(p, size);
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace dalvo
