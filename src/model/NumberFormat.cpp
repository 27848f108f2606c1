// Exact rounding: the shortest exact decimal of a binary value is printed by std::to_chars, which
// rounds correctly every value that is not an exact tie; ties (values that are exactly k + 0.5
// units of the last place) are detected with a power-of-two scaling and rounded away from zero
// by hand. A long double that no double holds goes through the C library, which may print with
// the locale's separator; both separators are turned into ','.
#include "model/NumberFormat.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dalvo {

namespace {

// Texts up to this length are built here; longer ones (values beyond 1e120 or so) by Qt.
constexpr int kLongest = 127;

// True when mag (>= 0) lies exactly halfway between two values of `decimals` places: then
// mag * 2^(decimals + 1) is an odd integer.
template <class Float>
bool isTie(Float mag, int decimals) {
  const Float scaled = std::ldexp(mag, decimals + 1);
  if (!(scaled < Float(9.0e18)) || scaled != std::floor(scaled)) return false;
  return (static_cast<unsigned long long>(scaled) & 1ULL) != 0;
}

// Rounds the decimal text buf[0, len) up in its last digit; returns the new length.
int roundLastDigitUp(char* buf, int len) {
  int i = len - 1;
  for (; i >= 0; --i) {
    if (buf[i] == '.' || buf[i] == ',') continue;
    if (buf[i] == '9') {
      buf[i] = '0';
      continue;
    }
    ++buf[i];
    break;
  }
  if (i < 0) {
    std::memmove(buf + 1, buf, std::size_t(len));
    buf[0] = '1';
    ++len;
  }
  return len;
}

// The digits of mag (>= 0) with `decimals` places into buf (room for kLongest + 2); its length,
// or -1 when it does not fit.
int printMagnitude(char* buf, double mag, int decimals) {
  const bool tie = isTie(mag, decimals);
  // A tie has exactly one more place, printed exactly; its 5 is dropped and the rest rounded up.
  const auto [end, error] = std::to_chars(buf, buf + kLongest, mag, std::chars_format::fixed, decimals + (tie ? 1 : 0));
  if (error != std::errc()) return -1;
  int len = int(end - buf);
  if (!tie) return len;
  --len;  // the 5
  if (decimals == 0) --len;  // the point before it
  return roundLastDigitUp(buf, len);
}

int printMagnitude(char* buf, long double mag, int decimals) {
  int len = 0;
  if (isTie(mag, decimals)) {
    len = std::snprintf(buf, kLongest + 1, "%.*Lf", decimals + 1, mag);
    --len;
    if (decimals == 0 && len > 0 && (buf[len - 1] == '.' || buf[len - 1] == ',')) --len;
    return roundLastDigitUp(buf, len);
  }
  len = std::snprintf(buf, kLongest + 1, "%.*Lf", decimals, mag);
  return len < 0 || len > kLongest ? -1 : len;
}

}  // namespace

QString formatFixed(long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

  char text[kLongest + 3];
  char* const digits = text + 1;  // text[0] keeps room for the sign
  const long double mag = std::fabs(value);
  const double narrow = static_cast<double>(mag);
  const int len = static_cast<long double>(narrow) == mag ? printMagnitude(digits, narrow, decimals)
                                                          : printMagnitude(digits, mag, decimals);
  if (len < 0) return QString::number(double(value), 'f', decimals).replace('.', ',');
  bool allZero = true;
  for (int i = 0; i < len; ++i) {
    if (digits[i] == '.') digits[i] = ',';
    else if (digits[i] >= '1' && digits[i] <= '9') allZero = false;
  }
  const bool minus = std::signbit(value) && !allZero;
  if (minus) text[0] = '-';
  return QString::fromLatin1(minus ? text : digits, minus ? len + 1 : len);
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
