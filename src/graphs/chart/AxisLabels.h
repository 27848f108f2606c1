// Where the labels of an axis go and what they say: the standard date-time steps, nice numeric
// steps, label positions aligned to the step, and the label texts.
#pragma once
#include <QString>
#include <array>
#include <vector>

namespace dalvo::chart {

inline constexpr double kSecond = 1.0 / 86400;
inline constexpr double kMinute = 1.0 / 1440;
inline constexpr double kHour = 1.0 / 24;

// Steps in days, smallest first: 1, 5, 10, 15, 30 s; 1, 5, 10, 15, 30 min; 1, 2, 6, 12 h; 1, 2,
// 3 days; 1 week; half a month; 1, 2, 3, 4, 6 months; 1 year.
const std::vector<double>& standardDateTimeSteps();
inline constexpr double kHalfMonth = 15;
inline constexpr double kMonth = 30;
inline constexpr double kYear = 365;

// The smallest standard step that leaves `labelPixels` per label on an axis `lengthPixels` long
// showing `span` days; beyond the largest, whole years.
double chooseDateTimeStep(double span, double lengthPixels, double labelPixels);
// The smallest 1-2-5 step that leaves `labelPixels` per label.
double chooseNumericStep(double span, double lengthPixels, double labelPixels);

// Label values within [min, max]: multiples of the step; months and years start on the 1st.
std::vector<double> dateTimeLabelValues(double min, double max, double step);
std::vector<double> numericLabelValues(double min, double max, double step);

// A numeric label with as many decimals as the step needs, decimal comma.
QString numericLabel(double value, double step);

}  // namespace dalvo::chart
