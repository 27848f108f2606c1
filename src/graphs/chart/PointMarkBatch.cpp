// The sprite holds the mark drawn at a whole-pixel centre, so a copy at another whole-pixel
// centre matches a shape drawn there pixel for pixel; the same sprite gives the bands their box.
#include "graphs/chart/PointMarkBatch.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "graphs/chart/BandRects.h"
#include "graphs/chart/ScanLineFill.h"

namespace dalvo::chart {

namespace {

// Crosses and the star are open strokes; piled up they do not make a solid band.
bool isOpenStroke(PointStyle style) {
  return style == PointStyle::Cross || style == PointStyle::DiagCross || style == PointStyle::Star;
}

bool hasArea(PointStyle style) { return !isOpenStroke(style) && style != PointStyle::SmallDot; }

// The box of the sprite's pixels at least half covered, relative to `origin`.
QRectF coveredBox(const QImage& sprite, QPoint origin) {
  QRect box;
  for (int y = 0; y < sprite.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(sprite.constScanLine(y));
    for (int x = 0; x < sprite.width(); ++x)
      if (qAlpha(row[x]) >= 128) box |= QRect(x, y, 1, 1);
  }
  if (box.isEmpty()) box = QRect(origin, QSize(1, 1));
  return QRectF(box.translated(-origin));
}

}  // namespace

bool drawsWholePixels(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine && engine->type() == QPaintEngine::Raster && painter.transform().type() <= QTransform::TxTranslate &&
         painter.transform().dx() == std::round(painter.transform().dx()) &&
         painter.transform().dy() == std::round(painter.transform().dy());
}

PointMarkBatch::PointMarkBatch(QPainter& painter, const PointMarks& marks, const QColor& fill)
    : painter_(painter), marks_(marks), fill_(fill) {
  const bool area = hasArea(marks.style);
  bandColor_ = area || !marks.outline ? fill : marks.outlineColor;  // an outlined small dot: the outline's
  bandOutlined_ = area && marks.outline;
  if (marks.style == PointStyle::SmallDot) footprint_ = QRectF(-0.5, -0.5, 1, 1);
  else footprint_ = QRectF(-marks.width / 2.0, -marks.height / 2.0, marks.width, marks.height);
  if (!drawsWholePixels(painter)) return;
  // Room for the mark and its outline on every side.
  origin_ = QPoint(marks.width / 2 + 2, marks.height / 2 + 2);
  sprite_ = QImage(marks.width + 5, marks.height + 5, QImage::Format_ARGB32_Premultiplied);
  sprite_.fill(Qt::transparent);
  QPainter p(&sprite_);
  p.setRenderHints(painter.renderHints());
  drawPointMark(p, QPointF(origin_), marks, fill);
  p.end();
  footprint_ = coveredBox(sprite_, origin_);
}

void PointMarkBatch::add(QPoint centre) {
  if (any_ && centre == last_) return;
  any_ = true;
  last_ = centre;
  if (sprite_.isNull()) drawPointMark(painter_, QPointF(centre), marks_, fill_);
  else painter_.drawImage(centre - origin_, sprite_);
}

int PointMarkBatch::markRows() const {
  return stamps() ? footprint_.toRect().height() : std::max(1, static_cast<int>(std::ceil(footprint_.height())));
}

PointMarkBatch::CentreCover PointMarkBatch::centreCover(const QColor& color) const {
  CentreCover cover;
  if (!stamps() || bandOutlined_ || isOpenStroke(marks_.style) || color.alpha() != 255 || bandColor_.rgba() != color.rgba()) return cover;
  const QRgb opaque = color.rgba();
  auto filled = [&](int row) { return row >= 0 && row < sprite_.height() && sprite_.pixel(origin_.x(), row) == opaque; };
  if (!filled(origin_.y())) return cover;
  while (filled(origin_.y() - cover.above - 1)) ++cover.above;
  while (filled(origin_.y() + cover.below + 1)) ++cover.below;
  // A band fills the mark's box; the box must reach as far as the stamp's own pixels do.
  const QRect box = footprint_.toRect();
  cover.above = std::min(cover.above, -box.top());
  cover.below = std::min(cover.below, box.bottom());
  cover.any = box.left() <= 0 && box.right() >= 0;
  return cover;
}

PointMarkBatch::Look PointMarkBatch::look() const {
  return {footprint_, bandOutlined_, isOpenStroke(marks_.style), stamps()};
}

PointMarkBatch::BandPlan PointMarkBatch::plan(std::span<const RowSpan> runs) const {
  BandPlan plan;
  const bool open = isOpenStroke(marks_.style);
  for (const RowSpan& run : runs) {
    if (run.top == run.bottom || open) {
      plan.stamps.emplace_back(run.x, run.top);  // one row: the mark itself; open strokes: the ends
      if (run.bottom != run.top) plan.stamps.emplace_back(run.x, run.bottom);
      continue;
    }
    if (!plan.bands.empty()) {
      QRect& last = plan.bands.back();
      if (last.top() == run.top && last.bottom() == run.bottom && last.right() + 1 == run.x) {
        last.setRight(run.x);
        continue;
      }
    }
    plan.bands.emplace_back(QPoint(run.x, run.top), QPoint(run.x, run.bottom));
  }
  if (stamps()) {
    if (bandOutlined_) plan.outline = pixelRects(plan.bands, 0);
    plan.body = pixelRects(plan.bands, bandOutlined_ ? 1 : 0);
  }
  return plan;
}

// Each band is its rows grown by the mark's box, less `inset` pixels on every side.
std::vector<QRect> PointMarkBatch::pixelRects(const std::vector<QRect>& bands, int inset) const {
  const QRect box = footprint_.toRect();
  std::vector<QRect> rects;
  rects.reserve(bands.size());
  for (const QRect& b : bands) {
    const QRect r = QRect(QPoint(b.left() + box.left(), b.top() + box.top()), QPoint(b.right() + box.right(), b.bottom() + box.bottom()))
                        .adjusted(inset, inset, -inset, -inset);
    if (r.isValid()) rects.push_back(r);
  }
  return bandRects(rects);
}

void PointMarkBatch::draw(const BandPlan& plan) {
  for (QPoint centre : plan.stamps) add(centre);
  if (plan.bands.empty()) return;
  painter_.save();
  painter_.setPen(Qt::NoPen);
  if (stamps()) {
    if (bandOutlined_) fillRects(painter_, plan.outline, marks_.outlineColor);
    fillRects(painter_, plan.body, bandOutlined_ ? fill_ : bandColor_);
  } else {
    // Shapes on vector devices: the mark's box swept over the rows, the outline a pixel round it.
    const auto shapes = [&](double inset) {
      std::vector<QRectF> rects;
      for (const QRect& b : plan.bands) {
        const QRectF r = QRectF(QPointF(b.left() + footprint_.left(), b.top() + footprint_.top()),
                                QPointF(b.right() + footprint_.right(), b.bottom() + footprint_.bottom()))
                             .adjusted(inset, inset, -inset, -inset);
        if (r.isValid()) rects.push_back(r);
      }
      return rects;
    };
    if (bandOutlined_) {
      painter_.setBrush(marks_.outlineColor);
      const std::vector<QRectF> outline = shapes(0);
      painter_.drawRects(outline.data(), static_cast<int>(outline.size()));
    }
    painter_.setBrush(bandOutlined_ ? fill_ : bandColor_);
    const std::vector<QRectF> body = shapes(bandOutlined_ ? 1 : 0);
    painter_.drawRects(body.data(), static_cast<int>(body.size()));
  }
  painter_.restore();
}

}  // namespace dalvo::chart
