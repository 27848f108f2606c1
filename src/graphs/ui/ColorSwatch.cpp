// Colour patch of a configuration row.
#include "graphs/ui/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace dalvo {

// Paints one colour inside a sunken frame of fixed size and reports a left click; the owner
// answers clicked() and sets a new colour itself, since a click alone changes nothing here.
ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

void ColorSwatch::setColor(const QColor& color) {
  color_ = color;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  p.fillRect(contentsRect().adjusted(1, 1, -1, -1), color_);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // Dragging off the patch before letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace dalvo
