// Exact rounding: most values are scaled to an integer count of the last place whose rounding is
// certain (printScaled); the others are printed by std::to_chars, which rounds correctly every
// value that is not an exact tie; ties (values that are exactly k + 0.5
// units of the last place) are detected with a power-of-two scaling and rounded away from zero
// by hand. A long double that no double holds goes through the C library, which may print with
// the locale's separator; both separators are turned into ','.
#include "model/NumberFormat.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <iterator>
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

// The common case without to_chars' exact expansion: mag scaled to units of the last place is
// below 2^40, so the product is off by less than 2^-13 of a unit, and a scaled value further
// than 2^-10 from a tie rounds the same as the exact one; the integer is then printed with the
// decimal point put in. Returns the length, or 0 when the value needs the exact path.
int printScaled(char* buf, double mag, int decimals) {
  static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  if (decimals >= int(std::size(kScale))) return 0;
  const double scaled = mag * kScale[decimals];
  if (!(scaled < 0x1p40)) return 0;
  const auto whole = static_cast<unsigned long long>(scaled);  // scaled >= 0: the floor
  const double fraction = scaled - double(whole);               // exact
  if (std::fabs(fraction - 0.5) < 0x1p-10) return 0;
  char digits[24];
  const int n = int(std::to_chars(digits, digits + sizeof digits, whole + (fraction > 0.5)).ptr - digits);
  // At least one digit before the point: zeros in front of a short count.
  const int integerDigits = std::max(n - decimals, 1);
  const int zeros = integerDigits + decimals - n;
  char* p = buf;
  for (int k = 0; k < integerDigits + decimals; ++k) {
    if (k == integerDigits) *p++ = '.';
    *p++ = k < zeros ? '0' : digits[k - zeros];
  }
  return int(p - buf);
}

// The digits of mag (>= 0) with `decimals` places into buf (room for kLongest + 2); its length,
// or -1 when it does not fit.
int printMagnitude(char* buf, double mag, int decimals) {
  if (const int len = printScaled(buf, mag, decimals)) return len;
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

// A long double that a double holds exactly is printed as that double.
int printNarrowed(char* buf, long double mag, int decimals) {
  const double narrow = static_cast<double>(mag);
  return static_cast<long double>(narrow) == mag ? printMagnitude(buf, narrow, decimals) : printMagnitude(buf, mag, decimals);
}
int printNarrowed(char* buf, double mag, int decimals) { return printMagnitude(buf, mag, decimals); }

// The text of formatFixed into `text` (room for kLongest + 3), starting at *start; its length,
// or -1 when it is too long for the room.
template <class Float>
int printFixed(char* text, Float value, int decimals, const char** start) {
  *start = text;
  if (std::isnan(value)) return int(std::strlen(std::strcpy(text, "NAN")));
  if (std::isinf(value)) return int(std::strlen(std::strcpy(text, value < 0 ? "-INF" : "INF")));
  char* const digits = text + 1;  // text[0] keeps room for the sign
  const int len = printNarrowed(digits, std::fabs(value), decimals);
  if (len < 0) return -1;
  bool allZero = true;
  for (int i = 0; i < len; ++i) {
    if (digits[i] == '.') digits[i] = ',';
    else if (digits[i] >= '1' && digits[i] <= '9') allZero = false;
  }
  if (!(std::signbit(value) && !allZero)) {
    *start = digits;
    return len;
  }
  text[0] = '-';
  return len + 1;
}

QString longFixed(long double value, int decimals) {
  return QString::number(double(value), 'f', decimals).replace('.', ',');
}

}  // namespace

QString formatFixed(long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  char text[kLongest + 3];
  const char* start = text;
  const int len = printFixed(text, value, decimals, &start);
  return len < 0 ? longFixed(value, decimals) : QString::fromLatin1(start, len);
}

namespace {

template <class Float>
void appendFixedText(QByteArray& out, Float value, int decimals) {
  if (decimals < 0) decimals = 0;
  char text[kLongest + 3];
  const char* start = text;
  const int len = printFixed(text, value, decimals, &start);
  if (len < 0) out += longFixed(value, decimals).toLatin1();
  else out.append(start, len);
}

}  // namespace

void appendFixed(QByteArray& out, long double value, int decimals) { appendFixedText(out, value, decimals); }
void appendFixed(QByteArray& out, double value, int decimals) { appendFixedText(out, value, decimals); }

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
