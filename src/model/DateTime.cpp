// Calendar arithmetic on the 30.12.1899 day count.
#include "model/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace dalvo {

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days from 01.01.0001 to the given date (proleptic Gregorian), 1.1.1 being day 1.
long long ordinal(int y, int m, int d) {
  long long n = 0;
  const long long py = y - 1;
  n = py * 365 + py / 4 - py / 100 + py / 400;
  for (int i = 1; i < m; ++i) n += daysInMonth(y, i);
  return n + d;
}

const long long kEpochOrdinal = ordinal(1899, 12, 30);

void civilFromOrdinal(long long n, int& y, int& m, int& d) {
  // Days since 1970-01-01, then the usual 400-year era decomposition.
  const long long days = n - ordinal(1970, 1, 1);
  long long zz = days + 719468;
  const long long era = (zz >= 0 ? zz : zz - 146096) / 146097;
  const unsigned doe = unsigned(zz - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = (long long)yoe + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yy + (m <= 2 ? 1 : 0));
}

}  // namespace

bool isValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

bool tryEncodeDate(int year, int month, int day, double& out) {
  if (!isValidDate(year, month, day)) return false;
  out = double(ordinal(year, month, day) - kEpochOrdinal);
  return true;
}

double encodeTime(int hour, int minute, int second, int msec) {
  return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

DateTimeFields decodeDateTime(double t) {
  DateTimeFields f;
  if (!std::isfinite(t)) return f;
  // Before the epoch the day counts backwards while the time of day still counts forwards.
  double dayPart = std::trunc(t);
  long long ms = std::llround(std::fabs(t - dayPart) * 86400000.0);
  if (ms >= 86400000LL) {
    ms -= 86400000LL;
    dayPart += t < 0 ? -1 : 1;
  }
  civilFromOrdinal(kEpochOrdinal + (long long)dayPart, f.year, f.month, f.day);
  f.hour = int(ms / 3600000);
  f.minute = int(ms / 60000 % 60);
  f.second = int(ms / 1000 % 60);
  f.msec = int(ms % 1000);
  return f;
}

namespace {

// The text of formatDateTime into `text`; its length.
int printDateTime(char (&text)[256], const char* pattern, double t) {
  const DateTimeFields f = decodeDateTime(t);
  int len = 0;
  const auto room = [&](int n) { return len + n <= int(sizeof text); };
  // A number with at least `width` digits, zeros in front (a minus sign counts as a digit).
  const auto number = [&](int v, int width) {
    char digits[16];
    const int n = int(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
    if (!room(std::max(n, width))) return;
    for (int k = n; k < width; ++k) text[len++] = '0';
    std::memcpy(text + len, digits, std::size_t(n));
    len += n;
  };
  bool afterHour = false;
  for (const char* p = pattern; *p;) {
    const char c = *p;
    int run = 0;
    while (p[run] == c) ++run;
    switch (c) {
      case 'd':
        number(f.day, run >= 2 ? 2 : 0);
        afterHour = false;
        break;
      case 'y':
        number(run >= 3 ? f.year : f.year % 100, run >= 3 ? 4 : 2);
        afterHour = false;
        break;
      case 'h':
        number(f.hour, run >= 2 ? 2 : 0);
        afterHour = true;
        break;
      case 'm':
        number(afterHour ? f.minute : f.month, run >= 2 ? 2 : 0);
        afterHour = false;
        break;
      case 'n':
        number(f.minute, run >= 2 ? 2 : 0);
        afterHour = false;
        break;
      case 's':
        number(f.second, run >= 2 ? 2 : 0);
        afterHour = false;
        break;
      default:
        for (int k = 0; k < run && room(1); ++k) text[len++] = c;
        break;
    }
    p += run;
  }
  return len;
}

}  // namespace

// Texts are built in a small buffer and made a QString once: tables and reports format two
// date-times a row.
QString formatDateTime(const char* pattern, double t) {
  char text[256];
  return QString::fromLatin1(text, printDateTime(text, pattern, t));
}

void appendDateTime(QByteArray& out, const char* pattern, double t) {
  char text[256];
  out.append(text, printDateTime(text, pattern, t));
}

}  // namespace dalvo
