// The one-byte sampling period: its length in days, its text in process files and back.
#include "model/Measurement.h"

namespace dalvo {
namespace {

enum class PeriodUnit { Second, Minute, Hour };

PeriodUnit unitOf(PeriodCode code) {
  switch (code >> 6) {
    case 1: return PeriodUnit::Minute;
    case 2: return PeriodUnit::Hour;
    default: return PeriodUnit::Second;
  }
}

int countOf(PeriodCode code) { return code & 0x3F; }

// Kept in extended precision until it is added to a time, so repeated additions land on the
// same date-times the stored files hold.
long double periodDays(PeriodCode code) {
  const long double days = countOf(code) * (1.0L / 86400);
  switch (unitOf(code)) {
    case PeriodUnit::Minute: return days * 60;
    case PeriodUnit::Hour: return days * 3600;
    case PeriodUnit::Second: break;
  }
  return days;
}

}  // namespace

double PeriodToDays(PeriodCode code) { return double(periodDays(code)); }

double AddPeriod(PeriodCode code, double t) { return double(t + periodDays(code)); }

QString PeriodText(PeriodCode code) {
  const char* unit = " sec";
  switch (unitOf(code)) {
    case PeriodUnit::Minute: unit = " min"; break;
    case PeriodUnit::Hour: unit = " hour"; break;
    case PeriodUnit::Second: break;
  }
  return QString::number(countOf(code)) + QLatin1String(unit);
}

// Only the first letter of the unit counts, and it is looked for one character after the
// digits: "10 sec" and "10_sec" read alike, "10sec" reads as nothing.
double ParsePeriodText(const QString& text) {
  long double count = 0;
  qsizetype i = 0;
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
    count = count * 10 + (text[i].unicode() - '0');
  const qsizetype unitAt = i + 1;
  if (i == 0 || unitAt >= text.size()) return 0;
  switch (text[unitAt].unicode()) {
    case 'd': return double(count);
    case 'h': return double(count / 24);
    case 'm': return double(count / 60 / 24);
    case 's': return double(count / 60 / 60 / 24);
    default: return 0;
  }
}

}  // namespace dalvo
