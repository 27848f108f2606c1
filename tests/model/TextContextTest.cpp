/*
 * Checks that captions, unit names and formatted values follow the context passed in, whether it
 * is read from a program folder or built by hand. The first test takes one temporary folder from
 * empty to filled to changed, so its steps build on each other.
 */
#include <gtest/gtest.h>

#include "model/Language.h"
#include "model/Measurement.h"
#include "model/ProgramPaths.h"
#include "model/TextContext.h"
#include "platform/Cp1251.h"
#include "support/TempDir.h"

using namespace dalvo;
using namespace dalvo::test;

TEST(TextContext, TheUsersContextIsReadFromTheProgramFolder) {
  TempDir home;
  const ProgramPaths paths(home.path());
  // Nothing stored: Russian, the documented unit defaults (mmHg for air pressure), no names.
  TextContext text = ReadTextContext(paths);
  EXPECT_EQ(text.language, LangRussian);
  EXPECT_EQ(text.units.pressure, 5);
  EXPECT_EQ(text.units.temperature, 1);
  // The address 0x10 appears as its hex digits and the second argument, 0, counted from one: 10
  // and Д1.
  EXPECT_EQ(ColumnCaption(0x10, 0, text), QString::fromUtf8("Ад10Д1"));

  writeBytes(paths.settingsFile(), "[Config]\r\nLangId=Eng\r\n");
  writeBytes(paths.dimensionsFile(), "[Dimensions]\r\nTemperature=F\r\nAirPressure=kPa\r\n");
  writeBytes(paths.aliasFile(), toCp1251(QString::fromUtf8("[Alias]\r\nA10D1=Наружный\r\n")));
  text = ReadTextContext(paths);
  EXPECT_EQ(text.language, LangEnglish);
  EXPECT_EQ(text.units.temperature, 2);
  EXPECT_EQ(text.units.pressure, 4);
  // The alias stored under A10D1 leads, and the standard caption, now in English, follows in
  // brackets.
  EXPECT_EQ(ColumnCaption(0x10, 0, text), QString::fromUtf8("Наружный (Ad10D1)"));
  EXPECT_EQ(UnitName(130, text), "kPa");

  // Any other stored language is Russian.
  writeBytes(paths.settingsFile(), "[Config]\r\nLangId=eng\r\n");
  // The match is case-sensitive: Eng gave English above, eng does not.
  EXPECT_EQ(StoredLanguage(paths), LangRussian);
}

TEST(TextContext, TwoContextsFormatSideBySideWithoutTouchingTheScreensLanguage) {
  const int screen = langId();
  const TextContext report{LangEnglish, {2, 1, 1, 1}, {}};
  const TextContext user{LangRussian, {}, {}};
  EXPECT_EQ(QuantityName(4, report) + ", " + UnitName(4, report), QString::fromUtf8("Temperature, °F"));
  EXPECT_EQ(QuantityName(4, user) + ", " + UnitName(4, user), QString::fromUtf8("Температура, °C"));
  // 100 °C is 100 * 1.8 + 32 = 212 °F.
  EXPECT_EQ(FormatValue(4, 100.0f, report.units), "212,00");
  EXPECT_EQ(FormatValue(4, 100.0f, user.units), "100,00");
  EXPECT_EQ(langId(), screen);
}
