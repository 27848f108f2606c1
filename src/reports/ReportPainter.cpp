// Report pages on QPainter: the title and comment on the first page, framed header cells on
// every page, framed data rows, and the page number "- N -" on every page but the first.
#include "reports/ReportPainter.h"

#include <QPainter>
#include <algorithm>
#include <QPen>

#include "reports/ReportFonts.h"
#include "reports/ReportText.h"

namespace dalvo {

namespace {

constexpr double kFrameMm = 0.2;

QRectF toPixels(const QRectF& mm, double pxPerMm) {
  return {mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm};
}

void drawFrame(QPainter& painter, double pxPerMm, const QRectF& mm) { painter.drawRect(toPixels(mm, pxPerMm)); }

}  // namespace

void PaintReportPage(QPainter& painter, double pxPerMm, const ReportLayout& layout, const ReportData& data, int page) {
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

  const int columns = std::min(int(data.headers.size()), int(layout.pageTemplate().columnWidths.size()));
  const QFont headerFont = ReportFont(ReportFontRole::Header);
  for (int c = 0; c < columns; ++c) {
    const QRectF cell = layout.headerCellRect(page, c);
    drawFrame(painter, pxPerMm, cell);
    DrawWrappedText(painter, pxPerMm, cell, headerFont, data.headers.at(c), true);
  }

  const QFont cellFont = ReportFont(ReportFontRole::Cell);
  const int first = layout.firstRowOfPage(page);
  const int rows = layout.rowsOnPage(page);
  for (int i = 0; i < rows && data.rowTexts; ++i) {
    const QStringList texts = data.rowTexts(first + i);
    for (int c = 0; c < columns; ++c) {
      const QRectF cell = layout.rowCellRect(page, i, c);
      drawFrame(painter, pxPerMm, cell);
      DrawFittedText(painter, pxPerMm, cell, cellFont, c < texts.size() ? texts.at(c) : QString());
    }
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
