// Breaks are chosen on the measuring device in millimetres, once, so the band heights of the
// layout and the lines drawn on a screen, a printer or a PDF are the same lines.
#include "reports/ColumnTitleLines.h"

#include <algorithm>

#include "reports/ReportText.h"

namespace dalvo {

namespace {

constexpr double kSmallestPoints = 1;  // as far as a data cell's text is shrunk
constexpr int kShrinkSteps = 8;        // widths do not scale exactly with the size: measure again

QString trimmedEnd(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

// The words of one line, each with what may end a line after it: its spaces, a "/" or a ",".
QStringList words(const QString& line) {
  QStringList out;
  QString word;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar ch = line.at(i);
    word += ch;
    if (i + 1 == line.size()) break;
    const QChar next = line.at(i + 1);
    const bool breakAfter = next != QLatin1Char(' ') &&
                            (ch == QLatin1Char(' ') || ch == QLatin1Char('/') || ch == QLatin1Char(','));
    if (breakAfter) {
      out << word;
      word.clear();
    }
  }
  if (!word.isEmpty()) out << word;
  return out;
}

double widestWord(const QFont& font, const QList<QStringList>& lines) {
  double widest = 0;
  for (const QStringList& line : lines)
    for (const QString& word : line) widest = std::max(widest, TextWidth(font, trimmedEnd(word)));
  return widest;
}

class LineFiller {
 public:
  LineFiller(const QFont& font, double widthMm, QStringList& out) : font_(font), width_(widthMm), out_(out) {}

  void add(const QString& word) {
    if (!current_.isEmpty() && !fits(current_ + word)) endLine();
    if (fits(word)) {
      current_ += word;
      return;
    }
    // Wider than the column even at the smallest font: cut where the column ends.
    for (const QChar ch : word) {
      if (!current_.isEmpty() && !fits(current_ + ch)) endLine();
      current_ += ch;
    }
  }

  void endLine() {
    out_ << trimmedEnd(current_);
    current_.clear();
  }

 private:
  bool fits(const QString& text) const { return TextWidth(font_, trimmedEnd(text)) <= width_; }

  const QFont& font_;
  double width_;
  QStringList& out_;
  QString current_;
};

}  // namespace

ColumnTitleLines BreakColumnTitle(const QFont& font, const QString& text, double widthMm) {
  ColumnTitleLines result;
  if (text.isEmpty()) return result;
  QString plain = text;
  plain.remove(QLatin1Char('\r'));
  plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
  QList<QStringList> lines;
  for (const QString& line : plain.split(QLatin1Char('\n'))) lines << words(line);

  QFont fitted = font;
  for (int step = 0; step < kShrinkSteps && fitted.pointSizeF() > kSmallestPoints; ++step) {
    const double widest = widestWord(fitted, lines);
    if (widest <= widthMm || widthMm <= 0) break;
    // A hair under the exact ratio, so one step usually lands inside.
    fitted.setPointSizeF(std::max(kSmallestPoints, fitted.pointSizeF() * widthMm / widest * 0.998));
  }
  result.scale = fitted.pointSizeF() / font.pointSizeF();

  for (const QStringList& line : lines) {
    LineFiller filler(fitted, widthMm, result.lines);
    for (const QString& word : line) filler.add(word);
    filler.endLine();
  }
  return result;
}

}  // namespace dalvo
