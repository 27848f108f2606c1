// Numbers as the program prints and reads them: fixed decimals with a decimal comma.
#pragma once
#include <QByteArray>
#include <QString>

namespace dalvo {

// The pattern "#0.000" with `decimals` places (0 gives "#0"): at least one integer digit, the
// last decimal rounded to nearest with ties away from zero on the value's exact binary value;
// a result that rounds to zero carries no minus sign. Decimal separator ','.
QString formatFixed(long double value, int decimals);
// The same text appended to `out` (ASCII), for writers that build rows as bytes.
void appendFixed(QByteArray& out, long double value, int decimals);
void appendFixed(QByteArray& out, double value, int decimals);  // the same, without long double arithmetic

// The program's number conversion: optional blanks, sign, digits with ',' as decimal separator,
// optional exponent. False for any other text.
bool parseNumber(const QString& text, double& out);

}  // namespace dalvo
