/*
 * Formats numbers as short decimals in integer hundredths, so no locale or exponent form gets in.
 */
#include "reports/pdf/PdfContent.h"

#include <QtNumeric>

namespace dalvo {

PdfContent& PdfContent::number(double value) { return hundredths(qRound64(value * 100)); }

PdfContent& PdfContent::hundredths(qint64 value) {
  char text[32];
  char* end = text + sizeof text;
  // Filled backwards from the end: -1250 leaves fraction 50, drops its last zero and gives "-12.5
  // ".
  char* p = end;
  *--p = ' ';
  const bool negative = value < 0;
  quint64 v = negative ? quint64(-value) : quint64(value);
  const int fraction = int(v % 100);
  v /= 100;
  if (fraction) {
    if (fraction % 10) *--p = char('0' + fraction % 10);
    *--p = char('0' + fraction / 10);
    *--p = '.';
  }
  do {
    *--p = char('0' + v % 10);
    v /= 10;
  } while (v);
  if (negative) *--p = '-';
  return *this << QByteArrayView(p, end - p);
}

}  // namespace dalvo
