// What a report cell's text means to a spreadsheet: a number in the decimal-comma text, a date
// ("d.m.yyyy") or a time of day ("hh:mm", "hh:mm:ss"), or plain text such as "..." for a
// sensor error. Exports write numbers as numbers and dates as dates where the format has them.
#pragma once
#include <QByteArrayView>
#include <QString>

namespace dalvo {

struct ReportCellValue {
  enum class Kind { Text, Number, Date, Time } kind = Kind::Text;
  double number = 0;  // the value; a date in days since 30.12.1899; a time as a fraction of a day
  bool seconds = false;  // a time shown with seconds
  int decimals = 0;      // a number: the digits shown after its comma, which its cell format keeps
};

// `column`: 0 the date column, 1 the time column, 2 and above value columns.
ReportCellValue ClassifyReportCell(const QString& text, int column);
// The same for a text given as UTF-8.
ReportCellValue ClassifyReportCell(QByteArrayView utf8, int column);

// "2020-05-14" of a day number; "PT09H30M05S" of a time fraction (OpenDocument values).
QString IsoDate(double days);
QString IsoDuration(double dayFraction);
// A number as OpenDocument and XLSX store it: '.' decimal point, shortest exact form.
QString PlainNumber(double value);

}  // namespace dalvo
