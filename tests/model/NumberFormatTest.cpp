#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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
      {2.5L, -1, "3"},
      {NAN, 2, "NAN"},
      {INFINITY, 2, "INF"},
      {-INFINITY, 0, "-INF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected) << double(c.value);
    QByteArray row = "x;";
    appendFixed(row, c.value, c.decimals);
    EXPECT_EQ(row, "x;" + QByteArray(c.expected)) << double(c.value);
  }
}

namespace {

// The text the rules call for, from the C library: every value that is not a tie rounds to
// nearest as printf does; the exact expansion of the double tells a tie (a 5 in the first
// dropped place and nothing after it), whose kept digits are then counted up by one in their
// last place. A double with a 5 in one of the first seven places is at least 5e-7, so its
// expansion ends within 100 places.
std::string referenceText(double value, int decimals) {
  const double mag = std::fabs(value);
  char exact[420];
  std::snprintf(exact, sizeof exact, "%.100f", mag);
  char* point = std::strpbrk(exact, ".,");
  bool tie = point[decimals + 1] == '5';
  for (const char* p = point + decimals + 2; tie && *p; ++p) tie = *p == '0';
  std::string out;
  if (tie) {
    out.assign(exact, point + (decimals ? decimals + 1 : 0));
    int i = int(out.size()) - 1;
    for (; i >= 0 && (out[std::size_t(i)] == '9' || out[std::size_t(i)] == '.' || out[std::size_t(i)] == ','); --i)
      if (out[std::size_t(i)] == '9') out[std::size_t(i)] = '0';
    if (i < 0) out.insert(out.begin(), '1');
    else ++out[std::size_t(i)];
  } else {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, mag);
    out = text;
  }
  bool zero = true;
  for (char& c : out) {
    if (c == '.') c = ',';
    if (c >= '1' && c <= '9') zero = false;
  }
  return std::signbit(value) && !zero ? "-" + out : out;
}

}  // namespace

// Every float the samples can hold and the doubles conversions make of them, at 0 to 6 places:
// the edges of each decimal place, exact ties, the largest and smallest magnitudes.
TEST(NumberFormat, RoundsAsTheExactDecimalWithTiesAwayFromZero) {
  std::vector<double> values{0.0, -0.0, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN, 1e37, 9.999999e37, DBL_MIN,
                             4.5e15, 9.5e17, 1e20, 123456789.5};
  // the float just below, at and just above each edge of a decimal place
  for (double edge = 1e-7; edge < 1e9; edge *= 10)
    for (double m : {0.5, 1.0, 5.0, 9.995, 9.9995}) {
      const float at = float(edge * m);
      for (float v : {std::nextafter(at, 0.f), at, std::nextafter(at, FLT_MAX)}) {
        values.push_back(v);
        values.push_back(-v);
      }
    }
  std::mt19937_64 rng(25);
  for (int i = 0; i < 20000; ++i) {
    std::uint32_t bits = std::uint32_t(rng());
    if ((bits & 0x7F800000u) == 0x7F800000u) continue;  // infinities and NaNs are not numbers here
    float f;
    std::memcpy(&f, &bits, 4);
    values.push_back(f);
    values.push_back(double(f) * 1.8 + 32);  // as a unit conversion leaves it
  }
  for (int decimals = 0; decimals <= 6; ++decimals)
    for (int i = 0; i < 400; ++i) {
      const double tie = std::ldexp(double(rng() % (1ULL << 40) | 1), -(decimals + 1));
      values.push_back(tie);
      values.push_back(-tie);
    }
  for (double v : values)
    for (int decimals = 0; decimals <= 6; ++decimals) {
      const std::string expected = referenceText(v, decimals);
      if (expected.size() > 127) continue;  // beyond the program's own digits: Qt prints those
      ASSERT_EQ(formatFixed(v, decimals).toStdString(), expected) << v << " at " << decimals;
      QByteArray bytes;
      appendFixed(bytes, v, decimals);
      ASSERT_EQ(bytes.toStdString(), expected) << v << " at " << decimals;
    }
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
