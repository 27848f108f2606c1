// The report canvas on QPainter: frames as pen strokes, wrapped texts laid out on the painter's
// device, plain cell texts queued as one glyph run per font and drawn at the end of the page.
#include "reports/ReportPainter.h"

#include <QPainter>
#include <QPen>
#include <map>

#include "reports/CellTextBatch.h"
#include "reports/ReportCanvas.h"
#include "reports/ReportPage.h"
#include "reports/ReportTemplate.h"

namespace dalvo {

namespace {

// Carries the page composer's millimetre calls onto a QPainter. ReportPagePainter::paint makes or
// reuses a canvas and hands it to DrawReportPage, which calls back into it with lengths to be
// multiplied by pxPerMm. Drawing belongs between beginPage, which saves the painter's state, and
// endPage, which draws the queued texts and restores it.
QRectF toPixels(const QRectF& mm, double pxPerMm) {
  return {mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm};
}

}  // namespace

class PainterReportCanvas final : public ReportCanvas {
 public:
  PainterReportCanvas(QPainter& painter, double pxPerMm)
      : painter_(painter), device_(painter.device()), pxPerMm_(pxPerMm), wrapped_(*painter.device(), pxPerMm) {}

  // The device is compared too, because one QPainter can be ended and begun again on another
  // device, while the wrapped texts kept here were laid out for the first.
  bool drawsOn(const QPainter& painter, double pxPerMm) const {
    return &painter == &painter_ && painter.device() == device_ && pxPerMm == pxPerMm_;
  }

  void beginPage() override {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(Qt::black);  // square caps by default
    pen.setWidthF(kReportFrameMm * pxPerMm_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
  }

  void endPage() override {
    // Queued texts go out before restore(), while the page's pen and hints still apply.
    for (auto& [role, batch] : batches_) batch->draw();
    painter_.restore();
  }

  void frame(const QRectF& mm) override { painter_.drawRect(toPixels(mm, pxPerMm_)); }

  void lines(const QList<QLineF>& mm) override {
    QList<QLineF> px;
    px.reserve(mm.size());
    for (const QLineF& line : mm) px.append(QLineF(line.p1() * pxPerMm_, line.p2() * pxPerMm_));
    painter_.drawLines(px);
  }

  void wrappedText(const QRectF& mm, ReportFontRole role, const QString& text, bool verticallyCentred) override {
    if (text.isEmpty()) return;
    wrapped_.get(mm.size(), role, text, verticallyCentred).draw(painter_, mm.topLeft() * pxPerMm_);
  }

  // The first text of a role makes its batch, with the font already at device scale. A text that
  // add() turns down is drawn at once by DrawFittedText, which shrinks it if it is too wide.
  void fittedText(const QRectF& mm, ReportFontRole role, const QString& text) override {
    if (text.isEmpty()) return;
    auto& batch = batches_[role];
    if (!batch) batch = std::make_unique<CellTextBatch>(painter_, DeviceReportFont(ReportFont(role), painter_, pxPerMm_));
    if (!batch->add(toPixels(mm, pxPerMm_), report_bands::kTextPadding * pxPerMm_, text))
      DrawFittedText(painter_, pxPerMm_, mm, ReportFont(role), text);
  }

 private:
  QPainter& painter_;
  const QPaintDevice* device_;
  double pxPerMm_;
  WrappedTextCache wrapped_;
  std::map<ReportFontRole, std::unique_ptr<CellTextBatch>> batches_;
};

// Both arguments are kept by reference and must outlive this object.
ReportPagePainter::ReportPagePainter(const ReportLayout& layout, const ReportData& data) : layout_(layout), data_(data) {}

// Defined here because unique_ptr needs the complete PainterReportCanvas to delete it.
ReportPagePainter::~ReportPagePainter() = default;

void ReportPagePainter::paint(QPainter& painter, double pxPerMm, int page) {
  if (!canvas_ || !canvas_->drawsOn(painter, pxPerMm)) canvas_ = std::make_unique<PainterReportCanvas>(painter, pxPerMm);
  DrawReportPage(*canvas_, layout_, data_, page);
}

void PaintReportPage(QPainter& painter, double pxPerMm, const ReportLayout& layout, const ReportData& data, int page) {
  ReportPagePainter(layout, data).paint(painter, pxPerMm, page);
}

QImage RenderReportPage(const ReportLayout& layout, const ReportData& data, int page, double dpi) {
  const double pxPerMm = dpi / 25.4;
  const QSizeF mm = layout.pageTemplate().pageSize();
  // Adding 0.5 rounds to the nearest pixel: A4 portrait at 300 dpi has 11.811 px per mm and gives
  // 2480 x 3508.
  QImage image(int(mm.width() * pxPerMm + 0.5), int(mm.height() * pxPerMm + 0.5), QImage::Format_RGB32);
  const int dotsPerMeter = int(pxPerMm * 1000 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // A new QImage has uninitialised pixels, so the page must be filled before painting.
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintReportPage(painter, pxPerMm, layout, data, page);
  return image;
}

}  // namespace dalvo
