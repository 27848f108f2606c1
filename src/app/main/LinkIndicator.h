// The link indicator on the status bar (ShapeLink): a small circle whose colour tells whether
// the instrument is being talked to, answered well or failed. A red flash stays at least 20 ms.
#pragma once
#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace dalvo {

class LinkIndicator final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinRedMs = 20;

  explicit LinkIndicator(QWidget* parent = nullptr);
  // The colour on show now (a change after red may still be waiting).
  QColor color() const { return color_; }
  void setColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void apply(const QColor& color);

  QColor color_;
  QColor pending_;
  QElapsedTimer redSince_;
  QTimer delay_;
};

}  // namespace dalvo
