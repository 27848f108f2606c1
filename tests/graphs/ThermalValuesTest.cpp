/*
 * Checks the heat-flow calculator from typed text to displayed text. Three strings go in, and the
 * result holds either an error or three numbers, which are formatted with a decimal comma and
 * three places. The number reader is also tested alone, because its rules decide which inputs
 * reach the arithmetic.
 */
#include <gtest/gtest.h>

#include "graphs/ThermalValues.h"
#include "model/Language.h"

using namespace dalvo;

TEST(ThermalValues, ResultsOfKnownLayers) {
  struct Case { const char* q; const char* dT; const char* h; const char* lambda; const char* r; const char* r0; };
  const Case cases[] = {
      {"104,5", "16,0", "30,0", "0,196", "0,153", "0,322"},  // the window's initial inputs
      {"50", "10", "100", "0,500", "0,200", "0,368"},
      {"104.5", "16.0", "30.0", "0,196", "0,153", "0,322"},  // full stops read as commas
      {"-20", "5", "250", "-1,000", "-0,250", "-0,082"},
      {"12,5", "-3", "0", "0,000", "-0,240", "-0,072"},  // no "-0,000"
  };
  for (const Case& c : cases) {
    // For the first row, lambda is 104.5 * 30 / 1000 / 16 = 0.1959, r is 16 / 104.5 = 0.1531, and
    // r0 adds 1/8 + 1/23 to r, giving 0.3216.
    const ThermalResult r = ComputeThermalValues(c.q, c.dT, c.h);
    ASSERT_TRUE(r.ok()) << c.q;
    EXPECT_EQ(FormatThermalValue(r.values.lambda), c.lambda) << c.q << " " << c.dT << " " << c.h;
    EXPECT_EQ(FormatThermalValue(r.values.resistance), c.r) << c.q << " " << c.dT << " " << c.h;
    EXPECT_EQ(FormatThermalValue(r.values.resistance0), c.r0) << c.q << " " << c.dT << " " << c.h;
  }
  // The surface terms of the standard, to full precision.
  const ThermalResult r = ComputeThermalValues("1", "1", "1");
  EXPECT_DOUBLE_EQ(r.values.resistance0, 1.0 + 1.0 / 8 + 1.0 / 23);
}

TEST(ThermalValues, OnlyTheFirstFullStopIsADecimalComma) {
  struct Case { const char* text; bool converts; double value; };
  const Case cases[] = {
      {"2.5", true, 2.5}, {"2,5", true, 2.5}, {"-0.125", true, -0.125}, {" 7 ", true, 7},
      {"1.2.3", false, 0}, {"1.2,3", false, 0}, {"1,2.3", false, 0}, {"", false, 0},
      {".", false, 0}, {"abc", false, 0}, {"1e400", false, 0},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a conversion that reports success without storing a number fails.
    double v = -99;
    EXPECT_EQ(ReadCalculatorNumber(QString::fromUtf8(c.text), v), c.converts) << c.text;
    if (c.converts) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(ThermalValues, ErrorsNameTheirCause) {
  // Both dT and h are unreadable; the error must quote dT, the earlier argument, as typed, with
  // its full stops.
  ThermalResult r = ComputeThermalValues("104,5", "1.2.3", "x");
  EXPECT_EQ(r.error, ThermalError::NotANumber);
  EXPECT_EQ(r.errorText(LangEnglish), "'1.2.3' is not a valid floating point value");
  EXPECT_EQ(r.errorText(LangRussian), QString::fromUtf8("'1.2.3' не является правильным числом с плавающей точкой"));
  EXPECT_EQ(ComputeThermalValues("", "16", "30").errorText(LangEnglish), "'' is not a valid floating point value");

  // Zero q breaks dT / q, and zero dT breaks q * h / dT.
  for (const auto& [q, dT] : {std::pair{"0", "16"}, std::pair{"104,5", "0,0"}, std::pair{"0", "0"}}) {
    r = ComputeThermalValues(q, dT, "30");
    EXPECT_EQ(r.error, ThermalError::DivisionByZero) << q << " " << dT;
    EXPECT_EQ(r.errorText(LangEnglish), "Floating point division by zero");
  }
  // Lambda would be 1e300 * 0.001 / 1e-300 = 1e597, beyond the range of a double, though neither
  // divisor is zero.
  r = ComputeThermalValues("1e300", "1e-300", "1");
  EXPECT_EQ(r.error, ThermalError::Overflow);
  EXPECT_EQ(r.errorText(LangRussian), QString::fromUtf8("Переполнение при операции с плавающей точкой"));
}
