// Report pages on QPainter: the title and comment on the first page, framed header cells on
// every page, framed data rows, and the page number "- N -" on every page but the first.
#include "reports/ReportPainter.h"

#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "reports/CellTextBatch.h"
#include "reports/ReportFonts.h"
#include "reports/ReportText.h"

namespace dalvo {

namespace {

constexpr double kFrameMm = 0.2;

QRectF toPixels(const QRectF& mm, double pxPerMm) {
  return {mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm};
}

void drawFrame(QPainter& painter, double pxPerMm, const QRectF& mm) { painter.drawRect(toPixels(mm, pxPerMm)); }

// The frames of a page's data rows as one grid: a line under every row and one at every column
// edge, the same strokes the framed cells would give, in one call instead of one per cell.
void drawRowGrid(QPainter& painter, double pxPerMm, const ReportLayout& layout, int page, int rows, int columns) {
  const QRectF topLeft = toPixels(layout.rowCellRect(page, 0, 0), pxPerMm);
  const QRectF bottomRight = toPixels(layout.rowCellRect(page, rows - 1, columns - 1), pxPerMm);
  QList<QLineF> lines;
  lines.reserve(rows + columns + 2);
  for (int r = 0; r <= rows; ++r) {
    const double y = topLeft.top() + (bottomRight.bottom() - topLeft.top()) * r / rows;
    lines.append(QLineF(topLeft.left(), y, bottomRight.right(), y));
  }
  for (int c = 0; c < columns; ++c) {
    const double x = toPixels(layout.rowCellRect(page, 0, c), pxPerMm).left();
    lines.append(QLineF(x, topLeft.top(), x, bottomRight.bottom()));
  }
  lines.append(QLineF(bottomRight.right(), topLeft.top(), bottomRight.right(), bottomRight.bottom()));
  painter.save();
  QPen pen = painter.pen();
  pen.setCapStyle(Qt::SquareCap);  // closes the corners as the framed cells' mitred joins do
  painter.setPen(pen);
  painter.drawLines(lines);
  painter.restore();
}

}  // namespace

ReportPagePainter::ReportPagePainter(const ReportLayout& layout, const ReportData& data) : layout_(layout), data_(data) {}

ReportPagePainter::~ReportPagePainter() = default;

void ReportPagePainter::prepareHeaders(QPainter& painter, double pxPerMm) {
  if (painter.device() == headerDevice_ && pxPerMm == headerScale_) return;
  headerDevice_ = painter.device();
  headerScale_ = pxPerMm;
  headers_.clear();
  const QFont headerFont = ReportFont(ReportFontRole::Header);
  const int columns = std::min(int(data_.headers.size()), int(layout_.pageTemplate().columnWidths.size()));
  for (int c = 0; c < columns; ++c)
    headers_.push_back(std::make_unique<PreparedWrappedText>(painter, pxPerMm, layout_.headerCellRect(0, c).size(),
                                                             headerFont, data_.headers.at(c), true));
}

void PaintReportPage(QPainter& painter, double pxPerMm, const ReportLayout& layout, const ReportData& data, int page) {
  ReportPagePainter(layout, data).paint(painter, pxPerMm, page);
}

void ReportPagePainter::paint(QPainter& painter, double pxPerMm, int page) {
  const ReportLayout& layout = layout_;
  const ReportData& data = data_;
  prepareHeaders(painter, pxPerMm);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  QPen pen(Qt::black);
  pen.setWidthF(kFrameMm * pxPerMm);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);

  if (page == 0) {
    DrawWrappedText(painter, pxPerMm, layout.titleRect(), ReportFont(ReportFontRole::Title), data.title, false);
    DrawWrappedText(painter, pxPerMm, layout.commentRect(), ReportFont(ReportFontRole::Comment), data.comment, false);
  } else {
    DrawFittedText(painter, pxPerMm, layout.pageNumberRect(), ReportFont(ReportFontRole::PageNumber),
                   ReportLayout::pageNumberText(page));
  }

  const int columns = int(headers_.size());
  for (int c = 0; c < columns; ++c) {
    const QRectF cell = layout.headerCellRect(page, c);
    drawFrame(painter, pxPerMm, cell);
    headers_[std::size_t(c)]->draw(painter, cell.topLeft() * pxPerMm);
  }

  const int first = layout.firstRowOfPage(page);
  const int rows = data.rowTexts ? layout.rowsOnPage(page) : 0;
  if (rows > 0 && columns > 0) {
    drawRowGrid(painter, pxPerMm, layout, page, rows, columns);
    const QFont cellFont = ReportFont(ReportFontRole::Cell);
    CellTextBatch batch(painter, DeviceReportFont(cellFont, painter, pxPerMm));
    const double padding = report_bands::kTextPadding * pxPerMm;
    for (int i = 0; i < rows; ++i) {
      const QStringList texts = data.rowTexts(first + i);
      for (int c = 0; c < columns && c < texts.size(); ++c) {
        const QRectF cell = layout.rowCellRect(page, i, c);
        if (!batch.add(toPixels(cell, pxPerMm), padding, texts.at(c)))
          DrawFittedText(painter, pxPerMm, cell, cellFont, texts.at(c));
      }
    }
    batch.draw();
  }
  painter.restore();
}

QImage RenderReportPage(const ReportLayout& layout, const ReportData& data, int page, double dpi) {
  const double pxPerMm = dpi / 25.4;
  const QSizeF mm = layout.pageTemplate().pageSize();
  QImage image(int(mm.width() * pxPerMm + 0.5), int(mm.height() * pxPerMm + 0.5), QImage::Format_RGB32);
  const int dotsPerMeter = int(pxPerMm * 1000 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintReportPage(painter, pxPerMm, layout, data, page);
  return image;
}

}  // namespace dalvo
