// Text measuring happens on a reference image of high resolution, so the layout does not depend
// on a screen; drawing lays the text out again on the target device with the same rules.
#include "reports/ReportText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "reports/ColumnTitleLines.h"
#include "reports/ReportTemplate.h"

namespace dalvo {

namespace {

constexpr double kReferenceDpi = 1200;
constexpr double kMmPerInch = 25.4;

QString withLineSeparators(QString text) {
  text.remove(QLatin1Char('\r'));
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return text;
}

QString asOneLine(QString text) {
  text.remove(QLatin1Char('\r'));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QChar::LineSeparator, QLatin1Char(' '));
  return text;
}

// The text and font a wrapped text is laid out with: a column title comes with its lines
// already chosen and its font shrunk as they need.
struct WrapInput {
  QString text;
  QFont font;
};
WrapInput wrapInput(const QFont& font, const QString& text, double widthMm, TextWrap wrap) {
  if (wrap == TextWrap::Anywhere) return {withLineSeparators(text), font};
  const ColumnTitleLines title = BreakColumnTitle(font, text, widthMm);
  QFont shrunk = font;
  shrunk.setPointSizeF(font.pointSizeF() * title.scale);
  return {title.lines.join(QChar::LineSeparator), shrunk};
}

// The distance of two lines as the layout measures it. A small zoom on a screen rounds a font's
// own line spacing up, which would stack the lines higher than their frame and clip them.
double lineSpacingMm(const QFont& font) {
  return QFontMetricsF(font, &ReportMeasuringDevice()).lineSpacing() * kMmPerInch / kReferenceDpi;
}

// Lays `text` out in lines of at most `widthPx` device pixels; returns the line count.
int layoutLines(QTextLayout& layout, double widthPx, double lineSpacing, TextWrap wrap) {
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(wrap == TextWrap::Anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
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

void moveLines(QTextLayout& layout, const QPointF& offset) {
  for (int i = 0; i < layout.lineCount(); ++i) {
    QTextLine line = layout.lineAt(i);
    line.setPosition(line.position() + offset);
  }
}

}  // namespace

const QPaintDevice& ReportMeasuringDevice() {
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = int(kReferenceDpi / 0.0254 + 0.5);
    i.setDotsPerMeterX(dotsPerMeter);
    i.setDotsPerMeterY(dotsPerMeter);
    return i;
  }();
  return image;
}

// A zoomed preview draws at a scale of its own, so the device's resolution alone does not say
// how large the text must be.
QFont DeviceReportFont(const QFont& font, const QPaintDevice& device, double pxPerMm) {
  const double deviceDpi = device.logicalDpiY();
  QFont scaled = font;
  if (deviceDpi > 0) scaled.setPointSizeF(font.pointSizeF() * pxPerMm * kMmPerInch / deviceDpi);
  return scaled;
}

QFont DeviceReportFont(const QFont& font, QPainter& painter, double pxPerMm) {
  return DeviceReportFont(font, *painter.device(), pxPerMm);
}

double WrappedTextHeight(const QFont& font, const QString& text, double widthMm, TextWrap wrap) {
  if (text.isEmpty()) return 0;
  const QPaintDevice* device = &ReportMeasuringDevice();
  const double pxPerMm = kReferenceDpi / kMmPerInch;
  const WrapInput input = wrapInput(font, text, widthMm, wrap);
  const double lineSpacing = lineSpacingMm(input.font) * pxPerMm;
  QTextLayout layout(input.text, input.font, device);
  const int lines = layoutLines(layout, widthMm * pxPerMm, lineSpacing, wrap);
  return lines * lineSpacing / pxPerMm;
}

double TextWidth(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font, &ReportMeasuringDevice());
  double widest = 0;
  for (const QString& line : withLineSeparators(text).split(QChar::LineSeparator))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest * kMmPerInch / kReferenceDpi;
}

LaidOutText::LaidOutText() : layout_(std::make_unique<QTextLayout>()) {}

LaidOutText::~LaidOutText() = default;

bool LaidOutText::isEmpty() const { return layout_->text().isEmpty(); }

void LaidOutText::draw(QPainter& painter, const QPointF& originPx) const {
  if (isEmpty()) return;
  painter.save();
  painter.setClipRect(clip_.translated(originPx), Qt::IntersectClip);
  layout_->draw(&painter, originPx);
  painter.restore();
}

QList<QGlyphRun> LaidOutText::glyphRuns() const { return isEmpty() ? QList<QGlyphRun>() : layout_->glyphRuns(); }

void LaidOutText::visitGlyphTexts(const GlyphTextVisitor& visit) const {
  struct Entry {
    QRawFont font;
    quint32 glyph;
    QPointF position;
    QString characters;
  };
  QList<Entry> entries;
  QList<qsizetype> previous, current;  // the entries of the last character and of this one
  const QString text = layout_->text();
  for (int i = 0; i < text.size();) {
    const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString characters = text.mid(i, length);
    current.clear();
    bool first = true;
    for (const QGlyphRun& run : layout_->glyphRuns(i, length)) {
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      for (qsizetype g = 0; g < glyphs.size(); ++g) {
        // The glyph the previous character had at the same place: one glyph for both.
        const auto shared = std::find_if(previous.begin(), previous.end(), [&](qsizetype e) {
          return entries[e].glyph == glyphs[g] && entries[e].position == positions[g] && entries[e].font == run.rawFont();
        });
        if (shared != previous.end()) {
          entries[*shared].characters += characters;
          current.append(*shared);
        } else {
          current.append(entries.size());
          entries.append({run.rawFont(), glyphs[g], positions[g], first ? characters : QString()});
        }
        first = false;
      }
    }
    std::swap(previous, current);
    i += length;
  }
  for (const Entry& e : entries)
    if (!e.characters.isEmpty()) visit(e.font, e.glyph, e.characters);
}

PreparedWrappedText::PreparedWrappedText(const QPaintDevice& device, double pxPerMm, const QSizeF& sizeMm,
                                         const QFont& pageFont, const QString& text, bool verticallyCentred,
                                         TextWrap wrap) {
  clip_ = QRectF(QPointF(0, 0), sizeMm * pxPerMm);
  if (text.isEmpty()) return;
  const double padMm = report_bands::kTextPadding;
  const WrapInput input = wrapInput(pageFont, text, sizeMm.width() - 2 * padMm, wrap);
  const QFont font = DeviceReportFont(input.font, device, pxPerMm);
  const double pad = padMm * pxPerMm;
  const double lineSpacing = lineSpacingMm(input.font) * pxPerMm;
  layout_ = std::make_unique<QTextLayout>(input.text, font, const_cast<QPaintDevice*>(&device));
  layout_->setCacheEnabled(true);  // keeps the shaped glyphs for every page it is drawn on
  const int lines = layoutLines(*layout_, clip_.width() - 2 * pad, lineSpacing, wrap);
  const double height = lines * lineSpacing;
  moveLines(*layout_, QPointF(pad, verticallyCentred ? (clip_.height() - height) / 2 : 0));
}

PreparedWrappedText::PreparedWrappedText(QPainter& painter, double pxPerMm, const QSizeF& sizeMm, const QFont& font,
                                         const QString& text, bool verticallyCentred, TextWrap wrap)
    : PreparedWrappedText(*painter.device(), pxPerMm, sizeMm, font, text, verticallyCentred, wrap) {}

FittedTextLine::FittedTextLine(const QPaintDevice& device, double pxPerMm, const QSizeF& sizeMm, const QFont& pageFont,
                               const QString& text) {
  clip_ = QRectF(QPointF(0, 0), sizeMm * pxPerMm);
  if (text.isEmpty()) return;
  const QString line = asOneLine(text);
  QFont font = DeviceReportFont(pageFont, device, pxPerMm);
  const double room = clip_.width() - 2 * report_bands::kTextPadding * pxPerMm;
  const double width = QFontMetricsF(font, &device).horizontalAdvance(line);
  if (width > room && room > 0) font.setPointSizeF(std::max(1.0, font.pointSizeF() * room / width));
  layout_ = std::make_unique<QTextLayout>(line, font, const_cast<QPaintDevice*>(&device));
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(QTextOption::NoWrap);
  layout_->setTextOption(option);
  layout_->beginLayout();
  QTextLine textLine = layout_->createLine();
  textLine.setLineWidth(std::max(clip_.width(), 1.0) * 4);
  // Centred as a single line of the font's ascent and descent.
  textLine.setPosition(QPointF((clip_.width() - textLine.naturalTextWidth()) / 2,
                               (clip_.height() - (textLine.ascent() + textLine.descent())) / 2));
  layout_->endLayout();
}

void DrawWrappedText(QPainter& painter, double pxPerMm, const QRectF& rectMm, const QFont& pageFont,
                     const QString& text, bool verticallyCentred, TextWrap wrap) {
  if (text.isEmpty()) return;
  PreparedWrappedText(painter, pxPerMm, rectMm.size(), pageFont, text, verticallyCentred, wrap)
      .draw(painter, rectMm.topLeft() * pxPerMm);
}

void DrawFittedText(QPainter& painter, double pxPerMm, const QRectF& rectMm, const QFont& pageFont,
                    const QString& text) {
  if (text.isEmpty()) return;
  FittedTextLine(*painter.device(), pxPerMm, rectMm.size(), pageFont, text).draw(painter, rectMm.topLeft() * pxPerMm);
}

}  // namespace dalvo
