// Cell texts read back into values, strictly: anything not exactly in the table's own forms
// stays text, so a spreadsheet never shows a different value than the printed page.
#include "reports/ReportCellValue.h"

#include <QLocale>
#include <QRegularExpression>

#include "model/DateTime.h"
#include "model/NumberFormat.h"

namespace dalvo {

namespace {

const QRegularExpression kDate(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
const QRegularExpression kTime(QStringLiteral("^(\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
const QRegularExpression kNumber(QStringLiteral("^-?\\d+(,\\d+)?$"));

}  // namespace

ReportCellValue ClassifyReportCell(const QString& text, int column) {
  ReportCellValue v;
  if (column == 0) {
    const auto m = kDate.match(text);
    double days = 0;
    if (m.hasMatch() && tryEncodeDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(), days)) {
      v.kind = ReportCellValue::Kind::Date;
      v.number = days;
    }
    return v;
  }
  if (column == 1) {
    const auto m = kTime.match(text);
    if (m.hasMatch()) {
      const int h = m.captured(1).toInt(), n = m.captured(2).toInt(), s = m.captured(3).toInt();
      if (h < 24 && n < 60 && s < 60) {
        v.kind = ReportCellValue::Kind::Time;
        v.number = encodeTime(h, n, s);
        v.seconds = m.lastCapturedIndex() >= 3 && !m.captured(3).isEmpty();
      }
    }
    return v;
  }
  double number = 0;
  if (kNumber.match(text).hasMatch() && parseNumber(text, number)) {
    v.kind = ReportCellValue::Kind::Number;
    v.number = number;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    v.decimals = comma < 0 ? 0 : int(text.size() - comma - 1);
  }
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
