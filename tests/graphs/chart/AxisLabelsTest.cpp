/*
 * Checks how axis labels are spaced, placed and written. A step is chosen from the axis span, its
 * length in pixels and the room one label takes; label values are then generated from a range and
 * a step, and turned into text. Date steps follow the calendar once they reach half a month, so
 * their labels can be unevenly spaced.
 */
#include <gtest/gtest.h>

#include "graphs/chart/AxisLabels.h"
#include "model/DateTime.h"

using namespace dalvo;
using namespace dalvo::chart;

namespace {

// In the row with a span of 400, 400 / 60 pixels leaves room for 6 labels, and 400 / 6 = 66.7 days
// makes a step of 61 too short.
TEST(AxisLabels, DateTimeStepIsTheSmallestStandardStepThatFits) {
  const struct {
    double span, pixels, label, step;
  } cases[] = {
      {90 * kSecond, 400, 50, 15 * kSecond},  // 8 labels fit: 6 of 15 s
      {90 * kSecond, 1000, 50, 5 * kSecond},  // 20 fit: 18 of 5 s
      {10 * kSecond, 400, 50, 5 * kSecond},   // 2 of 5 s fit, 10 of 1 s do not
      {3 * kHour, 400, 60, 30 * kMinute},     // 6 fit
      {3 * kHour, 400, 110, 1 * kHour},       // 3 fit
      {20, 400, 60, 7},                       // 6 fit: three weeks
      {400, 400, 60, 91},                     // three months
      {365 * 30, 400, 60, 365 * 5},           // beyond the table: whole years
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(chooseDateTimeStep(c.span, c.pixels, c.label), c.step) << c.span;
}

TEST(AxisLabels, LabelsSitOnWholeStepsAndCalendarMonths) {
  double day = 0;
  ASSERT_TRUE(tryEncodeDate(2020, 2, 1, day));
  const double t0 = day + 12 * kHour + 7 * kSecond;
  // The range starts at 12:00:07, so labels counted from its start would show :07 or :22 instead
  // of :15.
  const std::vector<double> ten = dateTimeLabelValues(t0, t0 + 60 * kSecond, 15 * kSecond);
  ASSERT_EQ(ten.size(), 4u);
  EXPECT_EQ(formatDateTime("hh:mm:ss", ten[0]), QStringLiteral("12:00:15"));
  EXPECT_EQ(formatDateTime("hh:mm:ss", ten[3]), QStringLiteral("12:01:00"));
  // A step of 61 means two calendar months, counted from January: 1 February is in range but gets
  // no label.
  const std::vector<double> months = dateTimeLabelValues(day, day + 200, 61);
  ASSERT_FALSE(months.empty());
  EXPECT_EQ(formatDateTime("dd.mm.yy", months[0]), QStringLiteral("01.03.20"));
  EXPECT_EQ(formatDateTime("dd.mm.yy", months[1]), QStringLiteral("01.05.20"));
  const std::vector<double> halves = dateTimeLabelValues(day, day + 40, kHalfMonth);
  ASSERT_GE(halves.size(), 3u);
  EXPECT_EQ(formatDateTime("dd.mm", halves[0]), QStringLiteral("01.02"));
  EXPECT_EQ(formatDateTime("dd.mm", halves[1]), QStringLiteral("15.02"));
  EXPECT_EQ(formatDateTime("dd.mm", halves[2]), QStringLiteral("01.03"));
}

TEST(AxisLabels, NumericStepsAndTheirDecimals) {
  // 300 / 20 allows 15 labels, and 2.08 / 15 = 0.139 rounds up to 0.2.
  EXPECT_DOUBLE_EQ(chooseNumericStep(2.08, 300, 20), 0.2);
  EXPECT_DOUBLE_EQ(chooseNumericStep(130, 300, 20), 10);
  EXPECT_DOUBLE_EQ(chooseNumericStep(130, 100, 20), 50);
  const std::vector<double> v = numericLabelValues(19.21, 21.29, 0.2);
  ASSERT_EQ(v.size(), 10u);
  EXPECT_EQ(numericLabel(v[0], 0.2), QStringLiteral("19,4"));
  EXPECT_EQ(numericLabel(v[9], 0.2), QStringLiteral("21,2"));
  // The step sets the decimals, and a value that rounds to zero must lose its minus sign.
  EXPECT_EQ(numericLabel(-0.0000001, 0.5), QStringLiteral("0,0"));
  EXPECT_EQ(numericLabel(120, 10), QStringLiteral("120"));
  EXPECT_EQ(numericLabel(0.05, 0.05), QStringLiteral("0,05"));
}

}  // namespace
