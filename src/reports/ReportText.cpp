// Text measuring happens on a reference image of high resolution, so the layout does not depend
// on a screen; drawing lays the text out again on the target device with the same rules.
#include "reports/ReportText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "reports/ReportTemplate.h"

namespace dalvo {

namespace {

constexpr double kReferenceDpi = 1200;
constexpr double kMmPerInch = 25.4;

const QPaintDevice& referenceDevice() {
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = int(kReferenceDpi / 0.0254 + 0.5);
    i.setDotsPerMeterX(dotsPerMeter);
    i.setDotsPerMeterY(dotsPerMeter);
    return i;
  }();
  return image;
}

QString withLineSeparators(QString text) {
  text.remove(QLatin1Char('\r'));
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return text;
}

// Lays `text` out in lines of at most `widthPx` device pixels; returns the line count.
int layoutLines(QTextLayout& layout, double widthPx, double lineSpacing) {
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(widthPx, 1.0));
    line.setPosition(QPointF(0, lines * lineSpacing));
    ++lines;
  }
  layout.endLayout();
  return lines;
}

QRectF toPixels(const QRectF& mm, double pxPerMm) {
  return {mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm};
}

}  // namespace

// A zoomed preview draws at a scale of its own, so the device's resolution alone does not say
// how large the text must be.
QFont DeviceReportFont(const QFont& font, QPainter& painter, double pxPerMm) {
  const double deviceDpi = painter.device()->logicalDpiY();
  QFont scaled = font;
  if (deviceDpi > 0) scaled.setPointSizeF(font.pointSizeF() * pxPerMm * kMmPerInch / deviceDpi);
  return scaled;
}

double WrappedTextHeight(const QFont& font, const QString& text, double widthMm) {
  if (text.isEmpty()) return 0;
  const QPaintDevice* device = &referenceDevice();
  const double pxPerMm = kReferenceDpi / kMmPerInch;
  const double lineSpacing = QFontMetricsF(font, device).lineSpacing();
  QTextLayout layout(withLineSeparators(text), font, device);
  const int lines = layoutLines(layout, widthMm * pxPerMm, lineSpacing);
  return lines * lineSpacing / pxPerMm;
}

double TextWidth(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font, &referenceDevice());
  double widest = 0;
  for (const QString& line : withLineSeparators(text).split(QChar::LineSeparator))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest * kMmPerInch / kReferenceDpi;
}

PreparedWrappedText::PreparedWrappedText(QPainter& painter, double pxPerMm, const QSizeF& sizeMm,
                                         const QFont& pageFont, const QString& text, bool verticallyCentred)
    : layout_(std::make_unique<QTextLayout>()), size_(sizeMm * pxPerMm) {
  if (text.isEmpty()) return;
  const QFont font = DeviceReportFont(pageFont, painter, pxPerMm);
  const double pad = report_bands::kTextPadding * pxPerMm;
  const double lineSpacing = QFontMetricsF(font, painter.device()).lineSpacing();
  layout_ = std::make_unique<QTextLayout>(withLineSeparators(text), font, painter.device());
  layout_->setCacheEnabled(true);  // keeps the shaped glyphs for every page it is drawn on
  const int lines = layoutLines(*layout_, size_.width() - 2 * pad, lineSpacing);
  const double height = lines * lineSpacing;
  offset_ = QPointF(pad, verticallyCentred ? (size_.height() - height) / 2 : 0);
}

PreparedWrappedText::~PreparedWrappedText() = default;

void PreparedWrappedText::draw(QPainter& painter, const QPointF& topLeftPx) const {
  if (layout_->text().isEmpty()) return;
  painter.save();
  painter.setClipRect(QRectF(topLeftPx, size_), Qt::IntersectClip);
  layout_->draw(&painter, topLeftPx + offset_);
  painter.restore();
}

void DrawWrappedText(QPainter& painter, double pxPerMm, const QRectF& rectMm, const QFont& pageFont,
                     const QString& text, bool verticallyCentred) {
  if (text.isEmpty()) return;
  PreparedWrappedText(painter, pxPerMm, rectMm.size(), pageFont, text, verticallyCentred)
      .draw(painter, rectMm.topLeft() * pxPerMm);
}

void DrawFittedText(QPainter& painter, double pxPerMm, const QRectF& rectMm, const QFont& pageFont,
                    const QString& text) {
  if (text.isEmpty()) return;
  const QFont font = DeviceReportFont(pageFont, painter, pxPerMm);
  const QRectF rect = toPixels(rectMm, pxPerMm);
  const double room = rect.width() - 2 * report_bands::kTextPadding * pxPerMm;
  QFont fitted = font;
  const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
  if (width > room && room > 0) fitted.setPointSizeF(std::max(1.0, font.pointSizeF() * room / width));
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setFont(fitted);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
  painter.restore();
}

}  // namespace dalvo
