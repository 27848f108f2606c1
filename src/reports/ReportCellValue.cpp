// Cell texts read back into values, strictly: anything not exactly in the table's own forms
// stays text, so a spreadsheet never shows a different value than the printed page. The forms
// are read by hand: an export reads every cell of a report once.
#include "reports/ReportCellValue.h"

#include <QLocale>

#include <charconv>
#include <cmath>

#include "model/DateTime.h"

namespace dalvo {

namespace {

// The table writes its texts in ASCII; a form is matched character by character.
class Cursor {
 public:
  explicit Cursor(const QString& text) : text_(text) {}
  bool atEnd() const { return at_ == text_.size(); }
  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == QLatin1Char(c)) {
      ++at_;
      return true;
    }
    return false;
  }
  // From `least` to `most` digits; their value, or -1 when there are fewer.
  int number(int least, int most) {
    int value = 0, n = 0;
    for (; n < most && at_ < text_.size() && text_[at_] >= QLatin1Char('0') && text_[at_] <= QLatin1Char('9'); ++n, ++at_)
      value = value * 10 + (text_[at_].unicode() - '0');
    return n >= least ? value : -1;
  }
  // Digits as long as they go; how many.
  qsizetype digits() {
    const qsizetype from = at_;
    while (at_ < text_.size() && text_[at_] >= QLatin1Char('0') && text_[at_] <= QLatin1Char('9')) ++at_;
    return at_ - from;
  }

 private:
  const QString& text_;
  qsizetype at_ = 0;
};

// "d.m.yyyy", one or two digits for the day and the month.
bool readDate(const QString& text, double& days) {
  Cursor c(text);
  const int d = c.number(1, 2);
  if (d < 0 || !c.take('.')) return false;
  const int m = c.number(1, 2);
  if (m < 0 || !c.take('.')) return false;
  const int y = c.number(4, 4);
  return y >= 0 && c.atEnd() && tryEncodeDate(y, m, d, days);
}

// "hh:mm" or "hh:mm:ss".
bool readTime(const QString& text, ReportCellValue& v) {
  Cursor c(text);
  const int h = c.number(2, 2);
  if (h < 0 || !c.take(':')) return false;
  const int n = c.number(2, 2);
  int s = 0;
  v.seconds = c.take(':');
  if (v.seconds) s = c.number(2, 2);
  if (n < 0 || s < 0 || !c.atEnd() || h >= 24 || n >= 60 || s >= 60) return false;
  v.number = encodeTime(h, n, s);
  return true;
}

// "-?d+(,d+)?": the value, as the program reads such a text, and the digits after the comma.
bool readNumber(const QString& text, ReportCellValue& v) {
  Cursor c(text);
  c.take('-');
  if (c.digits() == 0) return false;
  if (c.take(',')) {
    v.decimals = int(c.digits());
    if (v.decimals == 0) return false;
  }
  if (!c.atEnd()) return false;
  QByteArray ascii = text.toLatin1();
  ascii.replace(',', '.');
  const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v.number);
  return error == std::errc() && end == ascii.constData() + ascii.size() && std::isfinite(v.number);
}

}  // namespace

ReportCellValue ClassifyReportCell(const QString& text, int column) {
  ReportCellValue v;
  if (column == 0) {
    if (readDate(text, v.number)) v.kind = ReportCellValue::Kind::Date;
    return v;
  }
  if (column == 1) {
    if (readTime(text, v)) v.kind = ReportCellValue::Kind::Time;
    else v = {};
    return v;
  }
  if (readNumber(text, v)) v.kind = ReportCellValue::Kind::Number;
  else v = {};
  return v;
}

QString IsoDate(double days) {
  const DateTimeFields f = decodeDateTime(days);
  return QStringLiteral("%1-%2-%3")
      .arg(f.year, 4, 10, QLatin1Char('0'))
      .arg(f.month, 2, 10, QLatin1Char('0'))
      .arg(f.day, 2, 10, QLatin1Char('0'));
}

QString IsoDuration(double dayFraction) {
  const DateTimeFields f = decodeDateTime(dayFraction);
  return QStringLiteral("PT%1H%2M%3S")
      .arg(f.hour, 2, 10, QLatin1Char('0'))
      .arg(f.minute, 2, 10, QLatin1Char('0'))
      .arg(f.second, 2, 10, QLatin1Char('0'));
}

QString PlainNumber(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

}  // namespace dalvo
