// A Chart on screen: paints it, zooms with a left-button rectangle (dragged up or left it undoes
// the zoom), pans with the right button, and passes every mouse event on to the window.
#pragma once
#include <QPoint>
#include <QWidget>

#include "graphs/chart/Chart.h"

namespace dalvo::chart {

class ChartView : public QWidget {
  Q_OBJECT
 public:
  explicit ChartView(QWidget* parent = nullptr);

  Chart& chart() { return chart_; }
  const Chart& chart() const { return chart_; }

 signals:
  // In this order on a release: clicked (only when the mouse did not move: no zoom, no pan),
  // then released.
  void mousePressed(Qt::MouseButton button, QPoint position);
  void mouseMoved(QPoint position);
  void mouseReleased(Qt::MouseButton button, QPoint position);
  void clicked(QPoint position);
  void doubleClicked(QPoint position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Gesture { None, Zoom, Pan };
  static constexpr int kClickSlop = 3;  // pixels a click may move

  Chart chart_;
  Gesture gesture_ = Gesture::None;
  Qt::MouseButton pressedButton_ = Qt::NoButton;
  QPoint pressAt_;
  QPoint lastAt_;
  bool moved_ = false;
};

}  // namespace dalvo::chart
