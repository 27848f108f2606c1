// Formula layout: runs are measured with their own fonts; a fraction centres its two lines on
// a bar at the middle of the widget, and plain runs sit on the baseline just below that bar.
#include "graphs/ui/FormulaView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace dalvo {

namespace {
// Sets terms side by side from left to right, each either a plain run of text or a fraction
// stacked on a bar. Measuring and painting both go through fontFor and widthOf, so the size asked
// of the layout agrees with what is drawn. Nothing is cached: every paint measures the terms again
// with the widget's current font.
constexpr qreal kScriptScale = 0.7;
constexpr qreal kBarGap = 2;
constexpr qreal kBarOverhang = 2;
}  // namespace

FormulaView::FormulaView(std::vector<Term> terms, QWidget* parent) : QWidget(parent), terms_(std::move(terms)) {
  setAccessibleName(plainText());
}

// The widget's font must be sized in points, as pointSizeF() is -1 for one sized in pixels. At 10
// pt a subscript or superscript comes out at 7 pt.
QFont FormulaView::fontFor(const Run& run) const {
  QFont f = font();
  f.setPointSizeF(f.pointSizeF() * (run.shift == Shift::Base ? 1.0 : kScriptScale));
  if (run.symbol) {
    f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    f.setItalic(true);
  }
  return f;
}

qreal FormulaView::widthOf(const Line& line) const {
  qreal w = 0;
  for (const Run& run : line) w += QFontMetricsF(fontFor(run)).horizontalAdvance(run.text);
  return w;
}

qreal FormulaView::widthOf(const Term& term) const {
  if (term.denominator.empty()) return widthOf(term.line);
  // The overhang counts on both sides: a numerator 30 wide over a denominator 20 wide takes 34.
  return std::max(widthOf(term.line), widthOf(term.denominator)) + 2 * kBarOverhang;
}

QSize FormulaView::sizeHint() const {
  qreal width = 0;
  for (const Term& t : terms_) width += widthOf(t);
  const QFontMetricsF base(fontFor(Run{}));
  // Room for two full lines and the gap on each side of the bar, even without a fraction; the
  // spare 2 pixels match the left edge of 1 in paintEvent. A line height of 15 gives 36.
  return {int(std::ceil(width)) + 2, int(std::ceil(2 * base.height() + 2 * kBarGap)) + 2};
}

QString FormulaView::plainText() const {
  auto text = [](const Line& line) {
    QString s;
    for (const Run& r : line) s += r.text;
    return s;
  };
  QString out;
  // Terms are joined without a separator, so spaces around operators have to be in the runs
  // themselves.
  for (const Term& t : terms_) out += t.denominator.empty() ? text(t.line) : text(t.line) + " / " + text(t.denominator);
  return out;
}

// Returns the x after the last run, where the next plain term starts; a fraction ignores it and
// advances by its whole width.
qreal FormulaView::drawLine(QPainter& painter, qreal x, qreal baseline, const Line& line) const {
  const qreal ascent = QFontMetricsF(fontFor(Run{})).ascent();
  for (const Run& run : line) {
    const QFont f = fontFor(run);
    qreal y = baseline;
    // Shifts are measured on the base font, not the smaller script font: an ascent of 12 lowers a
    // subscript by 3 and raises a superscript by 4.8.
    if (run.shift == Shift::Sub) y += ascent * 0.25;
    if (run.shift == Shift::Sup) y -= ascent * 0.4;
    painter.setFont(f);
    painter.drawText(QPointF(x, y), run.text);
    x += QFontMetricsF(f).horizontalAdvance(run.text);
  }
  return x;
}

void FormulaView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetricsF base(fontFor(Run{}));
  // The bar of every fraction lies on the axis, half an x-height above the baseline.
  const qreal axis = height() / 2.0;
  const qreal baseline = axis + base.xHeight() / 2;
  qreal x = 1;
  for (const Term& t : terms_) {
    if (t.denominator.empty()) {
      x = drawLine(painter, x, baseline, t.line);
      continue;
    }
    const qreal w = widthOf(t);
    // The numerator's descent ends one gap above the bar and the denominator's ascent starts one
    // gap below it. The narrower line is centred: 20 wide in a width of 34 starts 7 in.
    drawLine(painter, x + (w - widthOf(t.line)) / 2, axis - kBarGap - base.descent(), t.line);
    drawLine(painter, x + (w - widthOf(t.denominator)) / 2, axis + kBarGap + base.ascent(), t.denominator);
    painter.drawLine(QPointF(x + 1, axis), QPointF(x + w - 1, axis));
    x += w;
  }
}

}  // namespace dalvo
