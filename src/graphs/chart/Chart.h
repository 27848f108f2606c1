// The chart: series on a bottom axis and a left and a right axis, a title, a legend, zoom and
// pan, conversions between screen and values, and drawing onto any paint device (a widget, an
// image, a printer, a PDF or SVG file). No widget lives here; ChartView shows a Chart on screen.
#pragma once
#include <QColor>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "graphs/chart/ChartAxis.h"
#include "graphs/chart/ChartSeries.h"

class QPainter;
class QPaintDevice;
class QImage;

namespace dalvo::chart {

struct SeriesCache;

class Chart : public QObject {
  Q_OBJECT
 public:
  explicit Chart(QObject* parent = nullptr);
  ~Chart() override;

  ChartAxis& axis(AxisId id) { return axes_[static_cast<int>(id)]; }
  const ChartAxis& axis(AxisId id) const { return axes_[static_cast<int>(id)]; }
  ChartAxis& bottomAxis() { return axis(AxisId::Bottom); }
  ChartAxis& leftAxis() { return axis(AxisId::Left); }
  ChartAxis& rightAxis() { return axis(AxisId::Right); }

  // A new series; without a colour it takes the first colour of the default sequence that no
  // series uses yet.
  ChartSeries& addSeries(SeriesKind kind, const QColor& color = QColor());
  void removeAllSeries();
  int seriesCount() const { return static_cast<int>(series_.size()); }
  ChartSeries& series(int i) { return *series_[static_cast<std::size_t>(i)]; }
  const ChartSeries& series(int i) const { return *series_[static_cast<std::size_t>(i)]; }
  // The default colour sequence (on white): colour i of it.
  static QColor defaultColor(int i);

  QStringList title;  // lines, centred above the plot
  bool legendVisible = true;
  int legendTop = 12;  // pixels from the top of the chart
  QColor backColor = Qt::white;
  QColor panelColor = Qt::white;  // around the plot
  int marginPixels = 8;
  int topRoom = 0;  // pixels kept free above the plot besides the title (for a caption laid over the chart)

  // Size the layout works with (the widget's size; rendering sets it to the target's size).
  void setSize(QSize size);
  QSize size() const { return size_; }
  // The plot rectangle of the last layout (axes placed on its edges).
  QRect plotRect() const { return plot_; }
  // The top of the room label boxes may use: below the title and the room kept for a caption
  // laid over the chart (the top of the chart when it has neither).
  int labelBoxTop() const { return labelBoxTop_; }
  // Recomputes automatic axis ranges, label steps and the plot rectangle for the current size.
  void layout();

  // Smallest and largest X (bottom axis) or Y (left, right) over the series on the axis.
  Extent axisExtent(AxisId id) const;
  // Value of a screen position on an axis.
  double screenToValue(AxisId id, double pixel) const;
  double valueToScreen(AxisId id, double value) const;
  // The time and value under a screen position, on the given vertical axis.
  QPointF valuesAt(QPointF screen, AxisId vertical = AxisId::Left) const;

  // Zoom to a rectangle in screen pixels: all three axes take its values and stop being
  // automatic. Raises zoomed().
  void zoomTo(const QRectF& screen);
  // Moves every axis by a screen distance. Raises scrolled().
  void panBy(QPointF screenDelta);
  // Back to the ranges before the first zoom or pan (automatic axes become automatic again).
  // Always raises undoneZoom(), zoomed or not.
  void undoZoom();
  bool isZoomed() const { return saved_ != nullptr; }

  // Called once per axis before its labels are drawn; may change the axis's labelColor.
  std::function<void(AxisId, ChartAxis&)> beforeAxisLabels;

  // Draws the whole chart into `target` (logical pixels of the painter).
  void render(QPainter& painter, const QRect& target);
  // Draws onto a device, scaled so a chart `logicalSize` big fills it (96 dpi logical pixels).
  void renderTo(QPaintDevice& device, QSize logicalSize);
  // The chart as a picture on white, as copied to the clipboard.
  QImage toImage(QSize size);

 signals:
  void zoomed();
  void undoneZoom();
  void scrolled();

 private:
  struct SavedRanges;
  void saveRangesOnce();
  void fitAutomaticAxes();

  std::array<ChartAxis, 3> axes_{ChartAxis(true), ChartAxis(false), ChartAxis(false)};
  std::vector<std::unique_ptr<ChartSeries>> series_;
  std::vector<std::unique_ptr<SeriesCache>> caches_;  // one per series, for the next redraw
  QSize size_{400, 300};
  QRect plot_;
  int labelBoxTop_ = 0;
  std::unique_ptr<SavedRanges> saved_;
};

}  // namespace dalvo::chart
