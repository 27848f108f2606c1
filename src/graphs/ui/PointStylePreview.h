// A small picture of a point style: a rising line through three points with the style's marks,
// drawn by the chart's own mark painter, optionally followed by a caption. A click on it is a
// choice (the configuration rows and the point style chooser are made of these).
#pragma once
#include <QColor>
#include <QWidget>

#include "graphs/PointStyleText.h"

namespace dalvo {

class PointStylePreview : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kPictureSize{33, 17};

  explicit PointStylePreview(QWidget* parent = nullptr);

  PointStyle pointStyle() const { return style_; }
  void setPointStyle(PointStyle style);
  void setColor(const QColor& color);
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }

  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PointStyle style_ = PointStyle::Rectangle;
  QColor color_ = Qt::black;
  QString caption_;
};

}  // namespace dalvo
