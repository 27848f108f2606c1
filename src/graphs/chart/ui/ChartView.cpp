// Mouse gestures of the chart on screen. Zoom and pan start only inside the plot, so presses
// on the axis labels are left to the window (axis drags).
#include "graphs/chart/ui/ChartView.h"

#include <QMouseEvent>
#include <QPainter>

namespace dalvo::chart {

// Turns mouse events into chart gestures and signals. A press notes button and position and picks
// the gesture, moves pan the chart or stretch the zoom rectangle, and the release applies the zoom
// and ends the gesture. The chart's zoom and scroll signals schedule a repaint, which draws chart
// and rectangle together.
ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  // Qt does not clear the background first, so each paint has to cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&chart_, &Chart::zoomed, this, qOverload<>(&QWidget::update));
  connect(&chart_, &Chart::undoneZoom, this, qOverload<>(&QWidget::update));
  connect(&chart_, &Chart::scrolled, this, qOverload<>(&QWidget::update));
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  chart_.render(painter, rect());
  if (gesture_ == Gesture::Zoom && moved_) {
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(pressAt_, lastAt_).normalized());
  }
}

void ChartView::resizeEvent(QResizeEvent*) {
  chart_.setSize(size());
  chart_.layout();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  pressedButton_ = event->button();
  pressAt_ = lastAt_ = p;
  moved_ = false;
  gesture_ = Gesture::None;
  if (chart_.plotRect().contains(p)) {
    if (event->button() == Qt::LeftButton) gesture_ = Gesture::Zoom;
    else if (event->button() == Qt::RightButton) gesture_ = Gesture::Pan;
  }
  emit mousePressed(event->button(), p);
}

// Qt sends this in place of the second press, so it is handed on as a press: a drag from it still
// zooms or pans.
void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked(event->position().toPoint());
  mousePressEvent(event);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (pressedButton_ != Qt::NoButton && (p - pressAt_).manhattanLength() > kClickSlop) moved_ = true;
  // Movement within the slop is not made up: after moves of 2 and 2 pixels right, only the second
  // 2 are panned.
  if (gesture_ == Gesture::Pan && moved_) chart_.panBy(p - lastAt_);
  lastAt_ = p;
  if (gesture_ == Gesture::Zoom && moved_) update();
  emit mouseMoved(p);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (pressedButton_ != Qt::NoButton && (p - pressAt_).manhattanLength() > kClickSlop) moved_ = true;
  const Gesture gesture = gesture_;
  gesture_ = Gesture::None;
  pressedButton_ = Qt::NoButton;
  if (gesture == Gesture::Zoom && moved_) {
    // Both coordinates must grow: (100, 100) to (180, 90), or to (180, 100), undoes the zoom.
    if (p.x() > pressAt_.x() && p.y() > pressAt_.y()) chart_.zoomTo(QRect(pressAt_, p));
    else chart_.undoZoom();
    update();
  }
  if (!moved_ && event->button() == Qt::LeftButton) emit clicked(p);
  emit mouseReleased(event->button(), p);
}

}  // namespace dalvo::chart
