#include <gtest/gtest.h>

#include "model/NumberFormat.h"

using namespace dalvo;

TEST(NumberFormat, FixedDecimalsWithCommaAndExactHalfAwayRounding) {
  struct Case { long double value; int decimals; const char* expected; };
  const Case cases[] = {
      {21.456f, 2, "21,46"},  // the float is 21.4559993..., still nearer to ,46
      {0.125L, 2, "0,13"},    // exact tie goes away from zero
      {-0.125L, 2, "-0,13"},
      {2.5L, 0, "3"},
      {-2.5L, 0, "-3"},
      {0.5L, 0, "1"},
      {1.005, 2, "1,00"},     // the double is below 1.005: no tie
      {9.995L, 2, "9,99"},    // likewise below
      {9.9951L, 2, "10,00"},
      {99.96L, 1, "100,0"},
      {99.95L, 1, "99,9"},     // the long double lies just below
      {0.0L, 3, "0,000"},
      {-0.0004L, 3, "0,000"}, // rounds to zero: no minus sign
      {-0.0L, 2, "0,00"},
      {12345.6L, 0, "12346"},
      {-5000.0L, 3, "-5000,000"},
      {101325.0L * 0.007501875L, 1, "760,1"},
      {1e20L, 0, "100000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected) << double(c.value);
}

TEST(NumberFormat, ParsesOnlyTheProgramsNumberSyntax) {
  struct Case { const char* text; bool ok; double value; };
  const Case cases[] = {
      {"2,5", true, 2.5}, {" -3 ", true, -3}, {"1,5e2", true, 150}, {",5", true, 0.5}, {"7,", true, 7},
      {"2.5", false, 0},  {"1.2.3", false, 0}, {"", false, 0},       {"abc", false, 0}, {"1e", false, 0},
      {"1,2,3", false, 0}, {"-", false, 0},
  };
  for (const Case& c : cases) {
    double v = -999;
    EXPECT_EQ(parseNumber(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}
