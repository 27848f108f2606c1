// Painting and timing of the link indicator.
#include "app/main/LinkIndicator.h"

#include <QPainter>

namespace dalvo {

LinkIndicator::LinkIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ShapeLink"));
  color_ = palette().color(QPalette::Button);
  delay_.setSingleShot(true);
  connect(&delay_, &QTimer::timeout, this, [this] { apply(pending_); });
}

void LinkIndicator::setColor(const QColor& color) {
  if (color_ == QColor(Qt::red) && color != color_ && redSince_.isValid() && redSince_.elapsed() < kMinRedMs) {
    // Waiting would freeze the window; the change is applied when the red has been seen.
    pending_ = color;
    delay_.start(int(kMinRedMs - redSince_.elapsed()));
    return;
  }
  delay_.stop();
  apply(color);
}

void LinkIndicator::apply(const QColor& color) {
  if (color == QColor(Qt::red) && color_ != color) redSince_.start();
  color_ = color;
  update();
}

void LinkIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(palette().color(QPalette::Dark));
  p.setBrush(color_);
  const int d = std::min(width(), height()) - 1;
  p.drawEllipse(QRectF(0.5, (height() - d) / 2.0, d, d));
}

}  // namespace dalvo
