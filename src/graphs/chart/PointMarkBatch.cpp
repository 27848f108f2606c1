// The sprite holds the mark drawn at a whole-pixel centre, so a copy at another whole-pixel
// centre matches a shape drawn there pixel for pixel.
#include "graphs/chart/PointMarkBatch.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace dalvo::chart {

namespace {

bool drawsPixelsDirectly(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine && engine->type() == QPaintEngine::Raster && painter.transform().type() <= QTransform::TxTranslate &&
         painter.transform().dx() == std::round(painter.transform().dx()) &&
         painter.transform().dy() == std::round(painter.transform().dy());
}

}  // namespace

PointMarkBatch::PointMarkBatch(QPainter& painter, const PointMarks& marks, const QColor& fill)
    : painter_(painter), marks_(marks), fill_(fill) {
  if (!drawsPixelsDirectly(painter)) return;
  // Room for the mark and its outline on every side.
  origin_ = QPoint(marks.width / 2 + 2, marks.height / 2 + 2);
  sprite_ = QImage(marks.width + 5, marks.height + 5, QImage::Format_ARGB32_Premultiplied);
  sprite_.fill(Qt::transparent);
  QPainter p(&sprite_);
  p.setRenderHints(painter.renderHints());
  drawPointMark(p, QPointF(origin_), marks, fill);
}

void PointMarkBatch::add(QPoint centre) {
  if (any_ && centre == last_) return;
  any_ = true;
  last_ = centre;
  if (sprite_.isNull()) drawPointMark(painter_, QPointF(centre), marks_, fill_);
  else painter_.drawImage(centre - origin_, sprite_);
}

}  // namespace dalvo::chart
