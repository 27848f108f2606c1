// The sprite holds the mark drawn at a whole-pixel centre, so a copy at another whole-pixel
// centre matches a shape drawn there pixel for pixel; the same sprite gives the bands their box.
#include "graphs/chart/PointMarkBatch.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "graphs/chart/BandRects.h"

namespace dalvo::chart {

namespace {

bool drawsPixelsDirectly(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine && engine->type() == QPaintEngine::Raster && painter.transform().type() <= QTransform::TxTranslate &&
         painter.transform().dx() == std::round(painter.transform().dx()) &&
         painter.transform().dy() == std::round(painter.transform().dy());
}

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

PointMarkBatch::PointMarkBatch(QPainter& painter, const PointMarks& marks, const QColor& fill)
    : painter_(painter), marks_(marks), fill_(fill) {
  const bool area = hasArea(marks.style);
  bandColor_ = area || !marks.outline ? fill : marks.outlineColor;  // an outlined small dot: the outline's
  bandOutlined_ = area && marks.outline;
  if (marks.style == PointStyle::SmallDot) footprint_ = QRectF(-0.5, -0.5, 1, 1);
  else footprint_ = QRectF(-marks.width / 2.0, -marks.height / 2.0, marks.width, marks.height);
  if (!drawsPixelsDirectly(painter)) return;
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

void PointMarkBatch::addBand(int x, int top, int bottom) {
  if (top == bottom || isOpenStroke(marks_.style)) {
    add(QPoint(x, top));  // one row: the mark itself; open strokes: the run's ends
    if (bottom != top) add(QPoint(x, bottom));
    return;
  }
  if (!bands_.empty()) {
    QRect& last = bands_.back();
    if (last.top() == top && last.bottom() == bottom && last.right() + 1 == x) {
      last.setRight(x);
      return;
    }
  }
  bands_.emplace_back(QPoint(x, top), QPoint(x, bottom));
}

void PointMarkBatch::flush() {
  if (bands_.empty()) return;
  painter_.save();
  painter_.setPen(Qt::NoPen);
  if (bandOutlined_) {
    drawBands(marks_.outlineColor, 0);
    drawBands(fill_, 1);
  } else {
    drawBands(bandColor_, 0);
  }
  painter_.restore();
  bands_.clear();
}

// Each band is the column's rows grown by the mark's box, less `inset` pixels on every side.
void PointMarkBatch::drawBands(const QColor& color, int inset) {
  painter_.setBrush(color);
  const double d = inset;
  if (stamps()) {
    const QRect box = footprint_.toRect();
    std::vector<QRect> rects;
    rects.reserve(bands_.size());
    for (const QRect& b : bands_) {
      const QRect r = QRect(QPoint(b.left() + box.left(), b.top() + box.top()), QPoint(b.right() + box.right(), b.bottom() + box.bottom()))
                          .adjusted(inset, inset, -inset, -inset);
      if (r.isValid()) rects.push_back(r);
    }
    const std::vector<QRect> fill = bandRects(rects);
    painter_.drawRects(fill.data(), static_cast<int>(fill.size()));
    return;
  }
  std::vector<QRectF> rects;
  rects.reserve(bands_.size());
  for (const QRect& b : bands_) {
    const QRectF r = QRectF(QPointF(b.left() + footprint_.left(), b.top() + footprint_.top()),
                            QPointF(b.right() + footprint_.right(), b.bottom() + footprint_.bottom()))
                         .adjusted(d, d, -d, -d);
    if (r.isValid()) rects.push_back(r);
  }
  painter_.drawRects(rects.data(), static_cast<int>(rects.size()));
}

}  // namespace dalvo::chart
