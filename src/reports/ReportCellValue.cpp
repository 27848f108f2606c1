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

// The code unit at `i` of a text given as a string or as UTF-8 bytes.
char16_t unitAt(const QString& text, qsizetype i) { return text[i].unicode(); }
char16_t unitAt(QByteArrayView text, qsizetype i) { return uchar(text[i]); }

// The table writes its texts in ASCII; a form is matched character by character.
template <class Text>
class Cursor {
 public:
  explicit Cursor(const Text& text) : text_(text) {}
  bool atEnd() const { return at_ == text_.size(); }
  bool take(char c) {
    if (at_ < text_.size() && unitAt(text_, at_) == char16_t(c)) {
      ++at_;
      return true;
    }
    return false;
  }
  // From `least` to `most` digits; their value, or -1 when there are fewer.
  int number(int least, int most) {
    int value = 0, n = 0;
    for (; n < most && digitAt(at_); ++n, ++at_) value = value * 10 + (unitAt(text_, at_) - '0');
    return n >= least ? value : -1;
  }
  // Digits as long as they go; how many.
  qsizetype digits() {
    const qsizetype from = at_;
    while (digitAt(at_)) ++at_;
    return at_ - from;
  }

 private:
  bool digitAt(qsizetype i) const { return i < text_.size() && unitAt(text_, i) >= '0' && unitAt(text_, i) <= '9'; }

  const Text& text_;
  qsizetype at_ = 0;
};

// "d.m.yyyy", one or two digits for the day and the month.
template <class Text>
bool readDate(const Text& text, double& days) {
  Cursor c(text);
  const int d = c.number(1, 2);
  if (d < 0 || !c.take('.')) return false;
  const int m = c.number(1, 2);
  if (m < 0 || !c.take('.')) return false;
  const int y = c.number(4, 4);
  return y >= 0 && c.atEnd() && tryEncodeDate(y, m, d, days);
}

// "hh:mm" or "hh:mm:ss".
template <class Text>
bool readTime(const Text& text, ReportCellValue& v) {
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
template <class Text>
bool readNumber(const Text& text, ReportCellValue& v) {
  Cursor c(text);
  c.take('-');
  if (c.digits() == 0) return false;
  if (c.take(',')) {
    v.decimals = int(c.digits());
    if (v.decimals == 0) return false;
  }
  if (!c.atEnd()) return false;
  char small[64];
  QByteArray large;
  char* ascii = small;
  if (text.size() > qsizetype(sizeof small)) {
    large.resize(text.size());
    ascii = large.data();
  }
  for (qsizetype i = 0; i < text.size(); ++i) ascii[i] = unitAt(text, i) == ',' ? '.' : char(unitAt(text, i));
  const auto [end, error] = std::from_chars(ascii, ascii + text.size(), v.number);
  return error == std::errc() && end == ascii + text.size() && std::isfinite(v.number);
}

template <class Text>
ReportCellValue classify(const Text& text, int column) {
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

}  // namespace

ReportCellValue ClassifyReportCell(const QString& text, int column) { return classify(text, column); }
ReportCellValue ClassifyReportCell(QByteArrayView utf8, int column) { return classify(utf8, column); }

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
