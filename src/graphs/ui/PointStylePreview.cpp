// Style pictures of the configuration rows and the chooser.
#include "graphs/ui/PointStylePreview.h"

#include <QMouseEvent>
#include <QPainter>


namespace dalvo {

namespace {
constexpr int kCaptionGap = 8;
}  // namespace

PointStylePreview::PointStylePreview(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  // With a fixed policy a layout gives the widget exactly its sizeHint, so that must cover the
  // picture and the whole caption.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PointStylePreview::setPointStyle(PointStyle style) {
  style_ = style;
  update();
}

void PointStylePreview::setColor(const QColor& color) {
  color_ = color;
  update();
}

void PointStylePreview::setCaption(const QString& caption) {
  caption_ = caption;
  // The hint depends on the caption's width, so the layout has to ask for it again; a repaint
  // alone would leave the old size and cut a longer caption.
  updateGeometry();
  update();
}

QSize PointStylePreview::sizeHint() const {
  if (caption_.isEmpty()) return kPictureSize;
  return {kPictureSize.width() + kCaptionGap + fontMetrics().horizontalAdvance(caption_),
          std::max(kPictureSize.height(), fontMetrics().height())};
}

void PointStylePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Centred vertically, as a font taller than the picture makes the widget higher than it.
  const QRect picture(0, (height() - kPictureSize.height()) / 2, kPictureSize.width(), kPictureSize.height());
  p.fillRect(picture, Qt::white);
  // Three points (0, 0), (1, 1), (2, 2) inside the picture, clear of its edges.
  const QPointF points[3] = {{picture.left() + 5.0, picture.bottom() - 3.0},
                             {picture.center().x() + 0.5, picture.center().y() + 0.5},
                             {picture.right() - 4.0, picture.top() + 4.0}};
  p.setPen(QPen(color_, 1));
  // The line goes first so that the marks lie on top of it.
  p.drawPolyline(points, 3);
  chart::PointMarks marks = PointMarksOf(style_);
  // The outline is derived from the line's colour at each paint, so setColor needs no more than a
  // repaint.
  marks.outlineColor = OutlineColorOf(color_);
  for (const QPointF& at : points) chart::drawPointMark(p, at, marks, color_);
  if (!caption_.isEmpty()) {
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(picture.right() + kCaptionGap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
               caption_);
  }
}

void PointStylePreview::mouseReleaseEvent(QMouseEvent* event) {
  // The release counts only inside the widget, so a user who pressed by mistake can drag off it
  // and let go without choosing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace dalvo
