// Label steps and positions. Steps of a month or more are placed on calendar boundaries, all
// others on multiples of the step counted from the epoch (midnight for every step of a day).
#include "graphs/chart/AxisLabels.h"

#include <cmath>

#include "model/DateTime.h"
#include "model/NumberFormat.h"

namespace dalvo::chart {

// In days and in ascending order, which chooseDateTimeStep relies on to find the smallest step
// that fits. stepMonths recognises the month steps by exact value, so change the two together.
const std::vector<double>& standardDateTimeSteps() {
  static const std::vector<double> steps = {
      kSecond, 5 * kSecond, 10 * kSecond, 15 * kSecond, 30 * kSecond,
      kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute,
      kHour, 2 * kHour, 6 * kHour, 12 * kHour,
      1, 2, 3, 7, kHalfMonth,
      30, 61, 91, 122, 182, kYear};
  return steps;
}

double chooseDateTimeStep(double span, double lengthPixels, double labelPixels) {
  span = std::abs(span);
  if (lengthPixels <= 0 || labelPixels <= 0) return standardDateTimeSteps().back();
  const double maxLabels = std::max(1.0, std::floor(lengthPixels / labelPixels));
  // A span of one day on 600 pixels with 60-pixel labels allows 10 labels: 2 hours would need 12,
  // so 6 hours is chosen.
  for (double step : standardDateTimeSteps())
    if (span / step <= maxLabels) return step;
  // Past the longest standard step the result is a whole number of years: 30 years with room for
  // 10 labels gives 3.
  return kYear * std::ceil(span / kYear / maxLabels);
}

double chooseNumericStep(double span, double lengthPixels, double labelPixels) {
  span = std::abs(span);
  if (span == 0 || lengthPixels <= 0) return 1;
  const double maxLabels = std::max(1.0, std::floor(lengthPixels / std::max(labelPixels, 1.0)));
  const double raw = span / maxLabels;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  // A span of 37 with room for 7 labels gives raw = 5.29 and magnitude 1, so the step is 10. The
  // tolerance keeps a raw step a rounding error above 2 from jumping to 5.
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * magnitude >= raw * (1 - 1e-9)) return factor * magnitude;
  return 10 * magnitude;
}

std::vector<double> numericLabelValues(double min, double max, double step) {
  std::vector<double> values;
  // Written as a negation so that a NaN limit also returns no labels.
  if (step <= 0 || !(max >= min)) return values;
  const double first = std::ceil(min / step - 1e-9);
  // Each label is computed as k * step, so rounding errors don't add up along the axis. The cap of
  // 1000 bounds the list when the step is tiny against the span.
  for (double k = first; k * step <= max + step * 1e-9 && values.size() < 1000; ++k) {
    double v = k * step;
    // std::ceil gives negative zero for a quotient between -1 and 0; this turns it into plain
    // zero.
    if (std::abs(v) < step * 1e-9) v = 0;
    values.push_back(v);
  }
  return values;
}

namespace {

// Months of a step placed on calendar boundaries, 0 for the others.
int stepMonths(double step) {
  // -1 marks the half-month step, which dateTimeLabelValues walks month by month with an extra
  // label on the 15th.
  if (step == kHalfMonth) return -1;
  if (step == 30) return 1;
  if (step == 61) return 2;
  if (step == 91) return 3;
  if (step == 122) return 4;
  if (step == 182) return 6;
  if (step >= kYear) return 12 * static_cast<int>(std::round(step / kYear));
  return 0;
}

}  // namespace

std::vector<double> dateTimeLabelValues(double min, double max, double step) {
  const int months = stepMonths(step);
  if (months == 0) return numericLabelValues(min, max, step);
  std::vector<double> values;
  if (!(max >= min)) return values;
  DateTimeFields f = decodeDateTime(min);
  int year = f.year;
  int month = f.month;
  const int every = months < 0 ? 1 : months;
  // Goes back to the start of the step's period within the year: with every = 3, May (5) becomes
  // April (4), so labels fall on January, April, July and October.
  if (months > 0) month = ((month - 1) / every) * every + 1;
  while (values.size() < 1000) {
    double t = 0;
    if (!tryEncodeDate(year, month, 1, t) || t > max) break;
    // The first of the month may lie before min while its 15th is still in range, so the two are
    // tested separately.
    if (t >= min) values.push_back(t);
    double mid = 0;
    if (months < 0 && tryEncodeDate(year, month, 15, mid) && mid >= min && mid <= max) values.push_back(mid);
    month += every;
    // A loop, because a step of several years adds 24 months or more at once.
    while (month > 12) {
      month -= 12;
      ++year;
    }
  }
  return values;
}

QString numericLabel(double value, double step) {
  int decimals = 0;
  // Scales the step by ten until it is whole: 0.25, 2.5, 25 gives two decimals. It stops at six.
  for (double s = std::abs(step); decimals < 6 && std::abs(s - std::round(s)) > s * 1e-6; s *= 10) ++decimals;
  return formatFixed(value, decimals);
}

}  // namespace dalvo::chart
