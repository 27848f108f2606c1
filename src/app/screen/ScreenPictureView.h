// The picture of the instrument's screen in the screen window; a click on it asks for a new read.
#pragma once
#include <QImage>
#include <QWidget>

namespace dalvo {

class ScreenPictureView final : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  void setPicture(const QImage& picture);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace dalvo
