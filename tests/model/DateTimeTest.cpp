/*
 * Checks date arithmetic on a double that counts days from 30 December 1899, with the time of day
 * as the fraction. The tests build an instant by adding encodeTime() or a fraction to an encoded
 * day, then compare decoded fields or formatted text.
 */
#include <gtest/gtest.h>

#include "model/DateTime.h"

using namespace dalvo;

TEST(DateTime, EncodesDaysSinceTheEpoch) {
  double d = -1;
  ASSERT_TRUE(tryEncodeDate(1899, 12, 30, d));
  EXPECT_EQ(d, 0);
  ASSERT_TRUE(tryEncodeDate(1900, 1, 1, d));
  EXPECT_EQ(d, 2);
  ASSERT_TRUE(tryEncodeDate(2020, 5, 14, d));
  EXPECT_EQ(d, 43965);
  ASSERT_TRUE(tryEncodeDate(2000, 2, 29, d));
  // Impossible dates are refused rather than rolled over into the next month.
  EXPECT_FALSE(tryEncodeDate(2021, 2, 29, d));
  EXPECT_FALSE(tryEncodeDate(2020, 4, 31, d));
  EXPECT_FALSE(tryEncodeDate(2020, 13, 1, d));
  EXPECT_FALSE(tryEncodeDate(2020, 0, 1, d));
}

TEST(DateTime, DecodeRoundsToTheMillisecondFirst) {
  double day = 0;
  tryEncodeDate(2020, 5, 14, day);
  const double almost = day + (9 * 3600 + 30 * 60 + 29.9999999) / 86400.0;
  // Rounding lifts 29.9999999 seconds to 30, where cutting off would print 29. After hh, mm means
  // minutes; the month would print 05.
  EXPECT_EQ(formatDateTime("hh:mm:ss", almost), "09:30:30");
  // A tenth of a millisecond before midnight rounds up, and the carry reaches the date.
  const double beforeMidnight = day + (86400 - 0.0001) / 86400.0;
  EXPECT_EQ(formatDateTime("d.m.yyyy hh:nn:ss", beforeMidnight), "15.5.2020 00:00:00");
  const DateTimeFields f = decodeDateTime(day + encodeTime(23, 59, 58, 250));
  EXPECT_EQ(f.year, 2020);
  EXPECT_EQ(f.second, 58);
  EXPECT_EQ(f.msec, 250);
}

TEST(DateTime, FormatsEveryPatternTheProgramPrints) {
  double day = 0;
  tryEncodeDate(2020, 5, 4, day);
  const double t = day + encodeTime(9, 5, 7);
  struct Case { const char* pattern; const char* expected; };
  const Case cases[] = {
      {"d.m.yyyy", "4.5.2020"},
      {"hh:mm", "09:05"},
      {"hh:mm:ss", "09:05:07"},
      {"d.mm.yyyy, hh:mm", "4.05.2020, 09:05"},
      {"dd.mm.yyyy, hh:nn:ss", "04.05.2020, 09:05:07"},
      {"yyyy, mm.dd, hh:nn", "2020, 05.04, 09:05"},
      {"dd.mm.yy\r hh:nn", "04.05.20\r 09:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatDateTime(c.pattern, t), c.expected) << c.pattern;
}
