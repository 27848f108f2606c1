// One axis of the chart: its range, whether it follows the data, its labels and its place on
// the screen, which the chart's layout sets and every value <-> pixel conversion uses.
#pragma once
#include <QColor>
#include <QString>

#include "graphs/chart/PixelMapping.h"

namespace dalvo::chart {

class ChartAxis {
 public:
  explicit ChartAxis(bool horizontal) : horizontal_(horizontal) {}

  bool horizontal() const { return horizontal_; }

  double minimum = 0;
  double maximum = 1;
  bool automatic = true;  // the layout sets minimum and maximum from the series on the axis
  bool visible = true;
  bool dateTime = false;  // values are days since 30.12.1899
  // Date-time labels: tokens d dd m mm yy yyyy h hh n nn s ss; "\r" breaks a label in two lines.
  QString dateTimeFormat = QStringLiteral("dd.mm.yy");
  int minorTickCount = 3;  // minor ticks between two labels
  int labelSeparation = 10;  // percent of a label's width kept free between labels
  QString title;
  QColor labelColor = Qt::black;  // may be changed in the label event, applies to what follows
  bool grid = true;

  // Sets both ends and drops the automatic flag, as a user's zoom or drag does.
  void setRange(double min, double max);

  // Pixel positions of the minimum and maximum (set by the chart's layout).
  double startPixel() const { return start_; }
  double endPixel() const { return end_; }
  void setPixels(double start, double end) {
    start_ = start;
    end_ = end;
  }
  // The mapping of the axis's current range onto its pixels.
  PixelMapping mapping() const { return PixelMapping(minimum, maximum, start_, end_); }
  double valueToPixel(double value) const { return mapping().pixel(value); }
  double pixelToValue(double pixel) const { return mapping().value(pixel); }

  // The distance between two labels, in axis units (days on a date-time axis), as the last layout
  // chose it for the current range and size.
  double labelStep() const { return labelStep_; }
  void setLabelStep(double step) { labelStep_ = step; }

 private:
  bool horizontal_;
  double start_ = 0;
  double end_ = 1;
  double labelStep_ = 1;
};

}  // namespace dalvo::chart
