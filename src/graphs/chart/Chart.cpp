// The chart's series list, layout, conversions, zoom and pan. Drawing is in ChartPainter.cpp.
#include "graphs/chart/Chart.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "graphs/chart/AxisLabels.h"
#include "graphs/chart/ChartStyle.h"
#include "graphs/chart/SeriesCache.h"
#include "model/DateTime.h"

namespace dalvo::chart {

// The ranges of all three axes as one snapshot. Its mere existence is what isZoomed() reports.
struct Chart::SavedRanges {
  struct Range {
    double minimum, maximum;
    bool automatic;
  };
  std::array<Range, 3> ranges;
};

Chart::Chart(QObject* parent) : QObject(parent) {
  bottomAxis().dateTime = false;
  rightAxis().grid = false;
}

// Defined here because the members own SavedRanges and SeriesCache objects through unique_ptr, and
// both types are complete only in this file, not in the header.
Chart::~Chart() = default;

QColor Chart::defaultColor(int i) {
  static const QRgb colors[] = {0xFF0000, 0x008000, 0x0000FF, 0xFF00FF, 0x008080, 0x800000, 0x808000, 0x000080,
                                0x800080, 0xFF8000, 0x00A0A0, 0x000000, 0x808080, 0x80FF00, 0x0080FF, 0xC08040};
  constexpr int n = static_cast<int>(sizeof(colors) / sizeof(colors[0]));
  // The second modulo keeps negative indices in range: with 16 colours, -1 gives 15 and 16 gives
  // 0.
  return QColor::fromRgb(colors[((i % n) + n) % n]);
}

ChartSeries& Chart::addSeries(SeriesKind kind, const QColor& color) {
  auto series = std::make_unique<ChartSeries>(kind);
  if (color.isValid()) {
    series->color = color;
  } else {
    // Used when all 16 default colours are taken: the series count then picks one, wrapping round
    // in defaultColor. Colours passed in by callers count as taken too if they equal a default
    // one.
    int choice = static_cast<int>(series_.size());
    for (int i = 0; i < 16; ++i) {
      const QColor candidate = defaultColor(i);
      if (std::none_of(series_.begin(), series_.end(), [&](const auto& s) { return s->color == candidate; })) {
        choice = i;
        break;
      }
    }
    series->color = defaultColor(choice);
  }
  series_.push_back(std::move(series));
  // Both lists must grow and shrink together, since render() pairs a series with its cache by
  // index. The returned reference survives later additions, as the list holds pointers, but not
  // removeAllSeries().
  caches_.push_back(std::make_unique<SeriesCache>());
  return *series_.back();
}

void Chart::removeAllSeries() {
  series_.clear();
  caches_.clear();
}

void Chart::setSize(QSize size) { size_ = size; }

Extent Chart::axisExtent(AxisId id) const {
  Extent e;
  for (const auto& s : series_) {
    if (s->count() == 0) continue;
    if (id == AxisId::Bottom) e.include(s->xRange());
    else if (s->verticalAxis == id) e.include(s->yRange());
  }
  return e;
}

// An automatic axis without data keeps its last range.
void Chart::fitAutomaticAxes() {
  for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
    ChartAxis& a = axis(id);
    if (!a.automatic) continue;
    const Extent e = axisExtent(id);
    if (!e.any) continue;
    a.minimum = e.min;
    a.maximum = e.max;
    // A single value would give a range of no width. It is widened by 1 percent, at least 0.5, on
    // either side: 200 becomes 198 to 202, 3 becomes 2.5 to 3.5. A date-time axis gets 30 seconds
    // each way.
    if (a.minimum == a.maximum) {
      const double widen = a.dateTime ? kMinute / 2 : std::max(std::abs(a.minimum) * 0.01, 0.5);
      a.minimum -= widen;
      a.maximum += widen;
    }
  }
}

namespace {

bool hasSeriesOn(const std::vector<std::unique_ptr<ChartSeries>>& series, AxisId id) {
  return std::any_of(series.begin(), series.end(), [id](const auto& s) { return s->verticalAxis == id; });
}

}  // namespace

// The order matters: ranges first, then the room for labels, then the plot and the axes' pixels,
// and the label steps last, when range and pixels are both current.
void Chart::layout() {
  fitAutomaticAxes();
  const QFontMetricsF fm(ChartStyle::labelFont());
  const double line = fm.height();
  const ChartLayoutSizes sizes = ChartStyle::measure(*this, fm);
  const int headerRoom = std::max(0, topRoom) + static_cast<int>(std::ceil(sizes.titleHeight));
  int top = marginPixels + headerRoom;
  labelBoxTop_ = headerRoom > 0 ? top : 0;
  int bottom = marginPixels + static_cast<int>(std::ceil(sizes.bottomAxisHeight));
  int left = marginPixels + static_cast<int>(std::ceil(sizes.leftAxisWidth));
  int right = marginPixels + static_cast<int>(std::ceil(sizes.rightAxisWidth + sizes.legendWidth));
  if (bottomAxis().visible) {
    // Half a label may stick out on either side of the plot.
    left = std::max(left, marginPixels + static_cast<int>(sizes.bottomLabelWidth / 2));
    right = std::max(right, marginPixels + static_cast<int>(sizes.bottomLabelWidth / 2));
  }
  // Labels of a vertical axis are centred on their ticks, so one at the top end sticks out half a
  // line above the plot.
  if (leftAxis().visible || (rightAxis().visible && hasSeriesOn(series_, AxisId::Right)))
    top = std::max(top, marginPixels + static_cast<int>(line / 2));
  // The plot keeps at least one pixel each way, even when the margins and labels need more than
  // the whole chart.
  plot_ = QRect(left, top, std::max(1, size_.width() - left - right), std::max(1, size_.height() - top - bottom));
  bottomAxis().setPixels(plot_.left(), plot_.right());
  // Screen y grows downwards, so a vertical axis starts at the bottom edge and its end pixel is
  // the smaller one.
  leftAxis().setPixels(plot_.bottom(), plot_.top());
  rightAxis().setPixels(plot_.bottom(), plot_.top());
  ChartStyle::chooseSteps(*this, fm);
}

double Chart::screenToValue(AxisId id, double pixel) const { return axis(id).pixelToValue(pixel); }
double Chart::valueToScreen(AxisId id, double value) const { return axis(id).valueToPixel(value); }

QPointF Chart::valuesAt(QPointF screen, AxisId vertical) const {
  return {screenToValue(AxisId::Bottom, screen.x()), screenToValue(vertical, screen.y())};
}

void Chart::saveRangesOnce() {
  // Later zooms and pans leave the first snapshot alone, which makes undoZoom() go back all the
  // way in one step.
  if (saved_) return;
  saved_ = std::make_unique<SavedRanges>();
  for (int i = 0; i < 3; ++i) saved_->ranges[i] = {axes_[i].minimum, axes_[i].maximum, axes_[i].automatic};
}

void Chart::zoomTo(const QRectF& r) {
  const QRectF screen = r.normalized();
  // A rectangle under a pixel wide or high, such as a click without a drag, changes nothing and
  // raises no signal.
  if (screen.width() < 1 || screen.height() < 1) return;
  saveRangesOnce();
  bottomAxis().setRange(screenToValue(AxisId::Bottom, screen.left()), screenToValue(AxisId::Bottom, screen.right()));
  for (AxisId id : {AxisId::Left, AxisId::Right})
    axis(id).setRange(screenToValue(id, screen.bottom()), screenToValue(id, screen.top()));
  emit zoomed();
}

void Chart::panBy(QPointF delta) {
  if (delta.isNull()) return;
  saveRangesOnce();
  auto shift = [](ChartAxis& a, double pixels) {
    const double length = a.endPixel() - a.startPixel();
    if (length == 0) return;
    // Dragging right by 40 pixels on a 400 pixel axis showing 0 to 100 gives d = 10 and the range
    // -10 to 90, so the curve follows the pointer. On vertical axes the length is negative, which
    // turns the sign for downward drags.
    const double d = pixels / length * (a.maximum - a.minimum);
    a.setRange(a.minimum - d, a.maximum - d);
  };
  shift(bottomAxis(), delta.x());
  shift(leftAxis(), delta.y());
  shift(rightAxis(), delta.y());
  emit scrolled();
}

void Chart::undoZoom() {
  if (saved_) {
    for (int i = 0; i < 3; ++i) {
      axes_[i].minimum = saved_->ranges[i].minimum;
      axes_[i].maximum = saved_->ranges[i].maximum;
      axes_[i].automatic = saved_->ranges[i].automatic;
    }
    // Dropping the snapshot lets the next zoom or pan save a fresh one. The plot is not laid out
    // again here; automatic axes refit at the next layout().
    saved_.reset();
  }
  emit undoneZoom();
}

void Chart::renderTo(QPaintDevice& device, QSize logicalSize) {
  QPainter painter(&device);
  // A device 2400 pixels wide with a logical width of 600 gets a scale of 4. The lower bound of 1
  // avoids dividing by zero for an empty size.
  const double sx = device.width() / static_cast<double>(std::max(1, logicalSize.width()));
  const double sy = device.height() / static_cast<double>(std::max(1, logicalSize.height()));
  painter.scale(sx, sy);
  render(painter, QRect(QPoint(0, 0), logicalSize));
}

QImage Chart::toImage(QSize size) {
  // If there is no memory for the bitmap the image is null, and saveChart() takes that as too
  // large.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  render(painter, image.rect());
  return image;
}

}  // namespace dalvo::chart
