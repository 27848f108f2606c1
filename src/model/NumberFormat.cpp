// The C library may print with the locale's separator; both are accepted and turned into ','.
// Exact rounding: the C library prints the correctly rounded decimal for every value that is not
// an exact tie; ties (values that are exactly k + 0.5 units of the last place) are detected with
// a power-of-two scaling and rounded away from zero by hand.
#include "model/NumberFormat.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dalvo {

QString formatFixed(long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

  char buf[128];
  const bool negative = std::signbit(value);
  const long double mag = std::fabs(value);
  // A tie at the last printed place means mag * 2^(d+1) is an odd integer (see file comment).
  const long double scaled = std::ldexp(mag, decimals + 1);
  bool tie = false;
  if (scaled < 9.0e18L && scaled == std::floor(scaled)) {
    const unsigned long long j = static_cast<unsigned long long>(scaled);
    tie = (j & 1ULL) != 0;
  }
  if (tie) {
    // Print one more place (exact for a tie) and round the trailing 5 up.
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals + 1, mag);
    std::size_t len = std::strlen(buf);
    buf[--len] = '\0';  // drop the 5
    if (decimals == 0 && len > 0 && (buf[len - 1] == '.' || buf[len - 1] == ',')) buf[--len] = '\0';
    int i = int(len) - 1;
    for (; i >= 0; --i) {
      if (buf[i] == '.' || buf[i] == ',') continue;
      if (buf[i] == '9') { buf[i] = '0'; continue; }
      ++buf[i];
      break;
    }
    if (i < 0) {
      std::memmove(buf + 1, buf, len + 1);
      buf[0] = '1';
    }
  } else {
    const int n = std::snprintf(buf, sizeof buf, "%.*Lf", decimals, mag);
    if (n < 0 || n >= int(sizeof buf)) return QString::number(double(value), 'f', decimals).replace('.', ',');
  }
  QString text = QString::fromLatin1(buf);
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  bool allZero = true;
  for (QChar c : text)
    if (c.isDigit() && c != QLatin1Char('0')) allZero = false;
  if (negative && !allZero) text.prepend(QLatin1Char('-'));
  return text;
}

bool parseNumber(const QString& text, double& out) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  QByteArray ascii;
  ascii.reserve(t.size());
  qsizetype i = 0;
  auto at = [&](qsizetype k) { return k < t.size() ? t[k].unicode() : char16_t(0); };
  if (at(i) == '+' || at(i) == '-') ascii.append(char(at(i++)));
  qsizetype digits = 0;
  while (at(i) >= '0' && at(i) <= '9') { ascii.append(char(at(i++))); ++digits; }
  if (at(i) == ',') {
    ascii.append('.');
    ++i;
    while (at(i) >= '0' && at(i) <= '9') { ascii.append(char(at(i++))); ++digits; }
  }
  if (digits == 0) return false;
  if (at(i) == 'e' || at(i) == 'E') {
    ascii.append('e');
    ++i;
    if (at(i) == '+' || at(i) == '-') ascii.append(char(at(i++)));
    qsizetype expDigits = 0;
    while (at(i) >= '0' && at(i) <= '9') { ascii.append(char(at(i++))); ++expDigits; }
    if (expDigits == 0) return false;
  }
  if (i != t.size()) return false;
  bool ok = false;
  const double v = QLocale::c().toDouble(QLatin1String(ascii), &ok);  // locale-independent
  if (!ok || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace dalvo
