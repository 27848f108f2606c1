// A clickable patch of a series colour in the graph set configuration.
#pragma once
#include <QColor>
#include <QFrame>

namespace dalvo {

class ColorSwatch : public QFrame {
  Q_OBJECT
 public:
  explicit ColorSwatch(QWidget* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  QSize sizeHint() const override { return {33, 19}; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor color_ = Qt::red;
};

}  // namespace dalvo
