// Painting the screen picture pixel for pixel.
#include "app/screen/ScreenPictureView.h"

#include <QMouseEvent>
#include <QPainter>

namespace dalvo {

// Keeps the last picture given and draws it unscaled from the top left corner; a left press, not
// the release, emits clicked().
void ScreenPictureView::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void ScreenPictureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void ScreenPictureView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QWidget::mousePressEvent(event);
}

}  // namespace dalvo
