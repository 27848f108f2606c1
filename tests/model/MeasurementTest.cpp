// The sensor type vocabulary: texts of every code in both languages, ranges, conversions, cell
// formatting, special sample values, sampling periods and channel names.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "model/Language.h"
#include "model/Measurement.h"
#include "model/ValueTextFormat.h"
#include "model/TextContext.h"
#include "platform/Cp1251.h"
#include "support/TempDir.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Casts here so the tables can pass plain ints, which braces would refuse to narrow. Setting 1
// means °C, Pa, mm and degrees; 2 means °F, hPa, inch and arc minutes.
UnitSettings units(int temperature, int pressure, int length, int angle) {
  return UnitSettings{std::uint8_t(temperature), std::uint8_t(pressure), std::uint8_t(length), std::uint8_t(angle)};
}

// Needs no state: language, unit settings and sensor names travel in the arguments, so there is
// nothing to reset between tests.
struct Measurement : ::testing::Test {};

TextContext textIn(int lang, UnitSettings settings = {}, SensorNames names = {}) {
  return TextContext{lang, settings, std::move(names)};
}

// Code lists as the vocabulary writes them: inclusive ranges.
struct Codes {
  std::vector<std::pair<int, int>> ranges;
  Codes(std::initializer_list<std::pair<int, int>> r) : ranges(r) {}
  // Both ends count, so a single code is written as a pair such as {73, 73}. A code in a gap, such
  // as 5 in kQuantities, is not found.
  bool has(int code) const {
    for (const auto& [first, last] : ranges)
      if (code >= first && code <= last) return true;
    return false;
  }
};

struct TextRow {
  Codes codes;
  const char* russian;
  const char* english;
};

// Takes the first row holding the code and falls back to ru or en when none does. The fallback
// lets a test state the answer for unlisted codes too: code 5 expects "Unknown type" as its
// quantity and an empty unit.
QString expectedText(const std::vector<TextRow>& rows, int code, int lang, const char* ru, const char* en) {
  for (const TextRow& row : rows)
    if (row.codes.has(code)) return QString::fromUtf8(lang == LangEnglish ? row.english : row.russian);
  return QString::fromUtf8(lang == LangEnglish ? en : ru);
}

// Sharing a name does not mean sharing behaviour. Code 104 is humidity like 137, yet its range is
// 0...+300 instead of 0...+100, its smallest span is 1 instead of 10, and its decimals follow the
// size of the value instead of being fixed at one.
const std::vector<TextRow> kQuantities = {
    {{{0, 4}, {9, 13}, {72, 72}, {80, 83}, {112, 119}, {136, 136}}, "Температура", "Temperature"},
    {{{73, 73}}, "Точка росы", "Dew point"},
    {{{14, 14}}, "Тепловое сопр.", "Thermal resist."},
    {{{15, 15}}, "Сопр. теплопер.", "Heat transfer resist."},
    {{{16, 17}}, "Тепловой поток", "Heat flow"},
    {{{19, 19}, {64, 71}, {104, 104}, {137, 137}}, "Влажность", "Humidity"},
    {{{29, 29}, {128, 135}}, "Давление", "Pressure"},
    {{{39, 43}}, "Перемещение", "Moving"},
    {{{49, 50}, {120, 121}}, "Масса", "Mass"},
    {{{51, 54}, {122, 125}}, "Сила", "Force"},
    {{{55, 55}, {126, 126}}, "Отн. удлинение", "Strain"},
    {{{57, 57}}, "Угол", "Angle"},
    {{{58, 58}}, "Угол X", "Angle X"},
    {{{59, 59}}, "Угол Y", "Angle Y"},
    {{{84, 85}}, "Напряжение", "Voltage"},
    {{{86, 86}}, "Сопротивление", "Resistance"},
    {{{96, 103}}, "Частота", "Frequency"},
};

// Units under the default settings (°C, Pa, mm, degrees).
const std::vector<TextRow> kDefaultUnits = {
    {{{0, 4}, {9, 13}, {72, 73}, {80, 83}, {112, 119}, {136, 136}}, "°C", "°C"},
    {{{14, 15}}, "м^2*°\u0421/Вт", "m^2*°C/Wt"},
    {{{16, 17}}, "Вт/(м*м)", "W/(m*m)"},
    {{{19, 19}, {64, 71}, {104, 104}, {137, 137}}, "%", "%"},
    {{{29, 29}}, "МПа", "\u041CPa"},
    {{{39, 43}}, "мм", "mm"},
    {{{49, 49}, {120, 120}}, "кг", "kg"},
    {{{50, 50}, {121, 121}}, "т", "t"},
    {{{51, 51}, {122, 122}}, "Н", "N"},
    {{{52, 52}, {123, 123}}, "кН", "kN"},
    {{{53, 53}, {124, 124}}, "КПа", "kPa"},
    {{{54, 54}, {125, 125}}, "МПа", "MPa"},
    {{{55, 55}, {126, 126}}, "мкм/м", "mkm/m"},
    {{{57, 59}}, "°", "°"},
    {{{84, 85}}, "мВ", "mV"},
    {{{86, 86}}, "кОм", "kOm"},
    {{{96, 103}}, "Гц", "Hz"},
    {{{128, 135}}, "Па", "Pa"},
};

// These are exactly the codes that have a row in kQuantities, spelled out a second time as merged
// ranges. A new code needs an entry in both places.
const Codes kDisplayable{{0, 4},   {9, 17},   {19, 19},  {29, 29},   {39, 43},   {49, 55},
                         {57, 59}, {64, 73},  {80, 86},  {96, 104},  {112, 126}, {128, 137}};
// Includes the dew point, code 73, which follows the temperature setting although it has its own
// quantity name.
const Codes kTemperature{{0, 4}, {9, 13}, {72, 73}, {80, 83}, {112, 119}, {136, 136}};

}  // namespace

TEST_F(Measurement, EveryCodeHasItsQuantityUnitAndVisibilityInBothLanguages) {
  for (int lang : {LangRussian, LangEnglish}) {
    const TextContext text = textIn(lang);
    // Runs over all byte values so that the gaps are checked as well. The counter is an int
    // because an 8-bit one would wrap from 255 to 0 and the loop would not end.
    for (int code = 0; code <= 255; ++code) {
      const auto c = SensorTypeCode(code);
      EXPECT_EQ(QuantityName(c, text), expectedText(kQuantities, code, lang, "Неизв. тип", "Unknown type"))
          << "code " << code << " lang " << lang;
      EXPECT_EQ(UnitName(c, text), expectedText(kDefaultUnits, code, lang, "", "")) << "code " << code << " lang " << lang;
    }
  }
  for (int code = 0; code <= 255; ++code) {
    const auto c = SensorTypeCode(code);
    EXPECT_EQ(IsDisplayableType(c), kDisplayable.has(code)) << code;
    EXPECT_EQ(IsTemperatureType(c), kTemperature.has(code)) << code;
    EXPECT_EQ(IsLengthType(c), code >= 39 && code <= 43) << code;
    EXPECT_EQ(IsAngleType(c), code >= 57 && code <= 59) << code;
    // Code 29 is also called pressure but lies outside this family, which is why the pressure
    // setting leaves its unit and values alone.
    EXPECT_EQ(IsBarometricType(c), code >= 128 && code <= 135) << code;
  }
}

TEST_F(Measurement, ThePressureUnitOfCode29KeepsItsCyrillicFirstLetterInEnglish) {
  const QString unit = UnitName(29, textIn(LangEnglish));
  ASSERT_EQ(unit.size(), 3);
  EXPECT_EQ(unit[0].unicode(), 0x041C);
  // The byte 0xCC is the Cyrillic letter in code page 1251. The escape ends there because P is no
  // hex digit.
  EXPECT_EQ(toCp1251(unit), QByteArray("\xCCPa"));
}

TEST_F(Measurement, FamilyUnitsFollowTheirSetting) {
  struct Case { int code; UnitSettings settings; const char* russian; const char* english; };
  // The unit shown for an unknown setting differs by family: temperature 3 gives °C, length 0
  // gives mm, pressure 6 gives Pa, but angle 0 gives degrees, minutes and seconds.
  const Case cases[] = {
      {0, units(2, 1, 1, 1), "°Ф", "°F"},
      {73, units(2, 1, 1, 1), "°Ф", "°F"},
      {136, units(3, 1, 1, 1), "°C", "°C"},  // an unknown setting shows Celsius
      {41, units(1, 1, 2, 1), "дюйм", "inch"},
      {41, units(1, 1, 0, 1), "мм", "mm"},
      {57, units(1, 1, 1, 2), "'", "'"},
      {58, units(1, 1, 1, 3), "° ' \"", "° ' \""},
      {59, units(1, 1, 1, 0), "° ' \"", "° ' \""},
      {128, units(1, 2, 1, 1), "гПа", "hPa"},
      {130, units(1, 3, 1, 1), "мбар", "mbar"},
      {131, units(1, 4, 1, 1), "кПа", "kPa"},
      {135, units(1, 5, 1, 1), "мм рт.ст.", "mm Hg"},
      {135, units(1, 6, 1, 1), "Па", "Pa"},
      // Settings of one family never touch another's units.
      {29, units(2, 5, 2, 3), "МПа", "\u041CPa"},
      {14, units(2, 5, 2, 3), "м^2*°\u0421/Вт", "m^2*°C/Wt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitName(SensorTypeCode(c.code), textIn(LangRussian, c.settings)), QString::fromUtf8(c.russian)) << c.code;
    EXPECT_EQ(UnitName(SensorTypeCode(c.code), textIn(LangEnglish, c.settings)), QString::fromUtf8(c.english)) << c.code;
  }
}

TEST_F(Measurement, NominalRangeTextAndBoundsInDisplayUnits) {
  struct Case { int code; UnitSettings settings; const char* text; float min; float max; };
  // Bounds are converted and then rounded to the digits of the text: 10 mm * 0.03937 = 0.3937 inch
  // becomes 0.394, and 30000 Pa * 0.007501875 = 225.06 becomes 225. Angles go from degrees to arc
  // minutes, 45 * 60 = 2700. Barometric texts carry no plus sign, and the unknown codes 5, 138 and
  // 255 get -1000...+1000.
  const Case cases[] = {
      {0, {}, "-40...+125", -40, 125},
      {0, units(2, 1, 1, 1), "-40...+257", -40, 257},
      {4, units(2, 1, 1, 1), "-328...+932", -328, 932},
      {10, {}, "-100...+800", -100, 800},
      {12, units(2, 1, 1, 1), "-148...+2192", -148, 2192},
      {13, units(2, 1, 1, 1), "-148...+2732", -148, 2732},
      {136, {}, "-40...+85", -40, 85},
      {136, units(2, 1, 1, 1), "-40...+185", -40, 185},
      {73, {}, "-20...+100", -20, 100},
      {73, units(2, 1, 1, 1), "-4...+212", -4, 212},  // the dew point follows °F like its values
      {14, units(2, 1, 1, 1), "0...+100", 0, 100},
      {17, {}, "-1000...+1000", -1000, 1000},
      {137, {}, "0...+100", 0, 100},
      {104, {}, "0...+300", 0, 300},
      {29, {}, "-100...+100", -100, 100},
      {39, {}, "-10...+10", -10, 10},
      {39, units(1, 1, 2, 1), "-0.394...+0.394", -0.394f, 0.394f},
      {41, units(1, 1, 2, 1), "-1.969...+1.969", -1.969f, 1.969f},
      {43, units(1, 1, 2, 1), "-3.937...+3.937", -3.937f, 3.937f},
      {126, {}, "-15000...+15000", -15000, 15000},
      {57, {}, "-45...+45", -45, 45},
      {58, units(1, 1, 1, 2), "-2700...+2700", -2700, 2700},
      {59, units(1, 1, 1, 3), "-45...+45", -45, 45},
      {85, {}, "0...+5000", 0, 5000},
      {86, {}, "0...+10", 0, 10},
      {100, {}, "-1000...+1000", -1000, 1000},
      {130, {}, "30000...110000", 30000, 110000},
      {130, units(1, 2, 1, 1), "300...1100", 300, 1100},
      {130, units(1, 3, 1, 1), "300...1100", 300, 1100},
      {130, units(1, 4, 1, 1), "30...110", 30, 110},
      {130, units(1, 5, 1, 1), "225...825", 225, 825},
      {5, {}, "-1000...+1000", -1000, 1000},
      {138, {}, "-1000...+1000", -1000, 1000},
      {255, units(2, 5, 2, 2), "-1000...+1000", -1000, 1000},
  };
  for (const Case& c : cases) {
    const NominalRangeInfo r = NominalRange(SensorTypeCode(c.code), c.settings);
    EXPECT_EQ(r.text, c.text) << c.code;
    // Exact comparison works because the bounds are the rounded numbers themselves, held as
    // floats; hence the f suffix on values such as -0.394f, which a double would hold differently.
    EXPECT_EQ(r.min, c.min) << c.code;
    EXPECT_EQ(r.max, c.max) << c.code;
  }
}

TEST_F(Measurement, MinScaleSpanPerTypeAndUnit) {
  struct Case { int code; UnitSettings settings; double span; };
  // Spans are set per unit, not converted from one another: 1000 Pa would be 7.5 mm Hg, but the
  // span there is 5, and 2 serves both °C and °F.
  const Case cases[] = {
      {0, {}, 2},       {73, units(2, 1, 1, 1), 2},  {19, {}, 10},         {137, {}, 10},
      {14, {}, 0.1},    {17, {}, 0.1},               {86, {}, 0.1},        {39, {}, 0.1},
      {39, units(1, 1, 2, 1), 0.01},                 {55, {}, 50},         {126, {}, 50},
      {57, {}, 0.01},   {57, units(1, 1, 1, 2), 0.5}, {57, units(1, 1, 1, 3), 0.01},
      {84, {}, 100},    {128, {}, 1000},             {128, units(1, 2, 1, 1), 10},
      {128, units(1, 3, 1, 1), 10},                  {128, units(1, 4, 1, 1), 1},
      {128, units(1, 5, 1, 1), 5},                   {29, {}, 1},          {49, {}, 1},
      {104, {}, 1},     {125, {}, 1},                {200, {}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MinScaleSpan(SensorTypeCode(c.code), c.settings), c.span) << c.code;
  }
}

TEST_F(Measurement, ConvertUnitUsesTheFixedFactorsBetweenEverySettingPair) {
  struct Case { UnitFamily family; int from; int to; double value; double expected; };
  // Some expected values are products because 0.016666666667 is not quite 1/60: 90 arc minutes
  // give 1.50000000003, too far from 1.5 for EXPECT_DOUBLE_EQ. Each direction has its own factor,
  // so a round trip need not end where it began: 100000 Pa gives 750.1875 mm Hg, and that times
  // 133.32267 is about 100017 Pa.
  const Case cases[] = {
      {UnitFamily::Temperature, 1, 2, 100, 212},
      {UnitFamily::Temperature, 1, 2, -40, -40},
      {UnitFamily::Temperature, 2, 1, 212, 180 * 0.5555555555555556},
      {UnitFamily::Temperature, 1, 1, 21.5, 21.5},
      {UnitFamily::Length, 1, 2, 100, 3.937},
      {UnitFamily::Length, 2, 1, 1, 25.4},
      {UnitFamily::Angle, 2, 1, 90, 90 * 0.016666666667},
      {UnitFamily::Angle, 2, 3, 90, 90 * 0.016666666667},
      {UnitFamily::Angle, 1, 2, 1.5, 90},
      {UnitFamily::Angle, 3, 2, 1.5, 90},
      {UnitFamily::Angle, 1, 3, 1.5, 1.5},  // both are degrees
      {UnitFamily::Pressure, 1, 2, 101325, 1013.25},
      {UnitFamily::Pressure, 1, 3, 101325, 1013.25},
      {UnitFamily::Pressure, 1, 4, 101325, 101.325},
      {UnitFamily::Pressure, 1, 5, 100000, 750.1875},
      {UnitFamily::Pressure, 2, 1, 1013.25, 101325},
      {UnitFamily::Pressure, 3, 4, 1000, 100},
      {UnitFamily::Pressure, 2, 5, 1000, 750.1875},
      {UnitFamily::Pressure, 4, 1, 101.325, 101325},
      {UnitFamily::Pressure, 4, 3, 100, 1000},
      {UnitFamily::Pressure, 4, 5, 100, 750.1875},
      {UnitFamily::Pressure, 5, 1, 760, 760 * 133.32267},
      {UnitFamily::Pressure, 5, 2, 760, 760 * 1.3332267},
      {UnitFamily::Pressure, 5, 4, 760, 760 * 0.13332267},
      {UnitFamily::Pressure, 6, 4, 1000, 1},  // an unknown setting is Pa
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ConvertUnit(c.family, c.from, c.to, c.value), c.expected)
        << int(c.family) << ": " << c.from << "->" << c.to << " of " << c.value;

  // hPa and mbar are one number: switching between them leaves a value untouched to the bit.
  for (double v : {1013.25, 0.1, -3.3}) {
    // EXPECT_DOUBLE_EQ would accept a difference of up to 4 units in the last place, which a
    // detour through Pa could cause.
    EXPECT_EQ(ConvertUnit(UnitFamily::Pressure, 2, 3, v), v);
    EXPECT_EQ(ConvertUnit(UnitFamily::Pressure, 3, 2, v), v);
  }
}

TEST_F(Measurement, SpansConvertWithoutTheTemperatureOffset) {
  // A span is a difference, so only the factor applies: a width of 10 in °C is 10 * 1.8 = 18 in
  // °F, whereas a temperature of 10 would become 50.
  EXPECT_DOUBLE_EQ(ConvertSpan(UnitFamily::Temperature, 1, 2, 10), 18);
  EXPECT_DOUBLE_EQ(ConvertSpan(UnitFamily::Temperature, 2, 1, 18), 10);
  EXPECT_DOUBLE_EQ(ConvertSpan(UnitFamily::Pressure, 1, 4, 1000), 1);
  EXPECT_DOUBLE_EQ(ConvertSpan(UnitFamily::Angle, 2, 1, 30), 0.5000000000100000);
}

TEST_F(Measurement, ToDisplayUnitConvertsOnlyFamilyTypes) {
  struct Case { int code; UnitSettings settings; double stored; double expected; };
  // Stored values are in °C, mm, arc minutes and Pa. Angles therefore change for settings 1 and 3,
  // which are both degrees, and stay as they are for 2: 90 arc minutes become 1.5 degrees or
  // remain 90. The unknown settings tried here leave the stored number alone.
  const Case cases[] = {
      {0, units(2, 1, 1, 1), 100, 212},
      {73, units(2, 1, 1, 1), 0, 32},
      {0, units(3, 1, 1, 1), 100, 100},
      {40, units(1, 1, 2, 1), 10, 0.3937},
      {57, units(1, 1, 1, 1), 90, 90 * 0.016666666667},
      {57, units(1, 1, 1, 3), 90, 90 * 0.016666666667},
      {57, units(1, 1, 1, 2), 90, 90},
      {57, units(1, 1, 1, 0), 90, 90},
      {130, units(1, 3, 1, 1), 101325, 1013.25},
      {130, units(1, 5, 1, 1), 101325, 101325 * 0.007501875},
      {130, units(1, 0, 1, 1), 101325, 101325},
      // Other types keep their stored unit whatever the settings say.
      {29, units(2, 5, 2, 1), 12.5, 12.5},
      {14, units(2, 5, 2, 1), 1.25, 1.25},
      {200, units(2, 5, 2, 1), 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ToDisplayUnit(SensorTypeCode(c.code), c.stored, c.settings), c.expected) << c.code;
  }
}

TEST_F(Measurement, FormatValuePrintsEachTypeWithItsDecimals) {
  struct Case { int code; UnitSettings settings; float stored; const char* text; };
  // Temperatures and code 14 print two decimals, codes 19 and 137 one. Barometric values take
  // theirs from the unit: none for Pa, two for hPa and mbar, three for kPa, one for mm Hg. Angles
  // print four in degrees and two in arc minutes. Codes 29, 39, 42, 49 and 104 go by size after
  // conversion: three decimals below 100, two below 1000, one below 10000, then none.
  const Case cases[] = {
      {4, {}, 21.456f, "21,46"},
      {4, units(2, 1, 1, 1), 21.456f, "70,62"},
      {0, {}, -0.004f, "0,00"},  // rounds to zero: no minus sign
      {73, units(2, 1, 1, 1), 100, "212,00"},
      {14, {}, 1.005f, "1,00"},  // the float lies below 1.005
      {19, {}, 55.25f, "55,3"},  // an exact tie rounds away from zero
      {137, {}, 100, "100,0"},
      {130, {}, 101325, "101325"},
      {130, units(1, 2, 1, 1), 101325, "1013,25"},
      {130, units(1, 3, 1, 1), 101325, "1013,25"},
      {130, units(1, 4, 1, 1), 101325, "101,325"},
      {130, units(1, 5, 1, 1), 101325, "760,1"},
      {130, units(1, 7, 1, 1), 101325, "101325"},
      {57, units(1, 1, 1, 1), 90, "1,5000"},
      {57, units(1, 1, 1, 2), 90, "90,00"},
      {57, units(1, 1, 1, 3), 90, "1° 30' 0.0\""},
      {57, units(1, 1, 1, 3), -90, "-1° 30' 0.0\""},
      {58, units(1, 1, 1, 0), 90, "90,000"},  // an unknown angle setting prints arc minutes by size
      // By magnitude on the signed value: every negative value keeps three decimals.
      {49, {}, -5000, "-5000,000"},
      {49, {}, 99.5f, "99,500"},
      {49, {}, 100, "100,00"},
      {49, {}, 999.99f, "999,99"},
      {49, {}, 1000, "1000,0"},
      {49, {}, 9999.9f, "9999,9"},
      {49, {}, 10000, "10000"},
      {49, {}, 12345.6f, "12346"},
      {104, {}, 150.5f, "150,50"},
      {29, {}, -0.0004f, "0,000"},
      {39, {}, 12.3456f, "12,346"},
      {39, units(1, 1, 2, 1), 25.4f, "1,000"},     // converted to inch first
      {42, units(1, 1, 2, 1), 5000, "196,85"},     // and then printed by the inch value's size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatValue(SensorTypeCode(c.code), c.stored, c.settings), QString::fromUtf8(c.text))
        << c.code << " " << c.stored;
    // The rows of reports are made as bytes: the same text, appended as UTF-8.
    QByteArray row = "x;";
    // Starts from a row that already holds text, so the check fails if append() overwrites instead
    // of adding.
    ValueTextFormat(SensorTypeCode(c.code), c.settings).append(row, c.stored);
    EXPECT_EQ(row, "x;" + QByteArray(c.text)) << c.code << " " << c.stored;
  }
}

TEST_F(Measurement, DegreesMinutesSecondsTruncateAfterAddingHalfATenthOfASecond) {
  struct Case { float arcMinutes; const char* text; };
  // The half tenth, 0.05 s, is added before the value is split, so a carry reaches the minutes and
  // degrees. 0.999 is 59.94 s, becomes 59.99 and is cut to 59.9; 0.9995 is 59.97 s, becomes 60.02
  // and turns into 1' 0.0". The sign has to be kept apart from the degrees, or -0.5 would lose it
  // at 0°.
  const Case cases[] = {
      {0, "0° 0' 0.0\""},
      {1.5f, "0° 1' 30.0\""},
      {0.999f, "0° 0' 59.9\""},   // 59.94 s
      {0.9995f, "0° 1' 0.0\""},   // 59.97 s rounds up into the next minute
      {123.456f, "2° 3' 27.4\""},  // 27.36 s
      {2700, "45° 0' 0.0\""},
      {-2700, "-45° 0' 0.0\""},
      {-0.5f, "-0° 0' 30.0\""},
      {5999.999f, "100° 0' 0.0\""},
  };
  const UnitSettings dms = units(1, 1, 1, 3);
  for (const Case& c : cases) EXPECT_EQ(FormatValue(57, c.arcMinutes, dms), QString::fromUtf8(c.text)) << c.arcMinutes;
}

TEST_F(Measurement, SpecialValuesByBitPattern) {
  struct Case { std::uint32_t bits; int classification; bool special; };
  // The two functions answer different questions. ClassifyValue gives 2 for all bits set, 1 for
  // patterns starting with 7E9676 and for negative infinity and the negative NaN, and 0 for the
  // rest. IsSpecialValue also catches positive infinity, positive NaNs and the negated error
  // value, so a classification of 0 does not mean an ordinary number.
  const Case cases[] = {
      {0xFFFFFFFFu, 2, true},   // no value
      {0x7E9676ABu, 1, true},   // 1e38 carrying error code 0xAB
      {0x7E967600u, 1, true},
      {0x7E967699u, 1, true},   // 1e38 itself
      {0xFE967601u, 0, true},   // its negation is an error value
      {0xFF800000u, 1, true},   // negative infinity
      {0xFFC00000u, 1, true},   // negative NaN
      {0x7F800000u, 0, true},   // positive infinity
      {0x7FC00000u, 0, true},   // positive NaN
      {0x7F800001u, 0, true},   // signalling NaN
      {0x7E967500u, 0, false},  // just below the error block
      {0x7E967700u, 0, false},  // just above it
      {0x7F7FFFFFu, 0, false},  // the largest float
      {0xFF7FFFFFu, 0, false},
      {0x00000000u, 0, false},
      {0x80000000u, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyValue(c.bits), c.classification) << std::hex << c.bits;
    EXPECT_EQ(IsSpecialValue(std::bit_cast<float>(c.bits)), c.special) << std::hex << c.bits;
  }
  // The error block holds 256 neighbouring floats, about 0.003 percent of 1e38, so a value 0.01
  // percent above 1e38 is an ordinary number again.
  for (float v : {21.5f, -40.0f, 101325.0f, -1e37f, 1e38f * 1.0001f})
    EXPECT_EQ(IsSpecialValue(v), false) << v;
  EXPECT_TRUE(IsSpecialValue(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(IsSpecialValue(-std::numeric_limits<float>::infinity()));
}

TEST_F(Measurement, PeriodCodesTheirTextsAndLengths) {
  struct Case { int code; const char* text; double days; };
  // The top two bits pick the unit, 00 and 11 for seconds, 01 for minutes, 10 for hours, and the
  // low six bits hold a count from 0 to 63. 0x45 is 01 000101, so 5 minutes; 0xBF is 10 111111, so
  // 63 hours.
  const Case cases[] = {
      {0x45, "5 min", 5.0 / 1440},
      {0xC5, "5 sec", 5.0 / 86400},  // unit bits 11 are seconds too
      {0x81, "1 hour", 1.0 / 24},
      {0x0A, "10 sec", 10.0 / 86400},
      {0x3F, "63 sec", 63.0 / 86400},
      {0xBF, "63 hour", 63.0 / 24},
      {0x40, "0 min", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PeriodText(PeriodCode(c.code)), c.text) << c.code;
    EXPECT_DOUBLE_EQ(PeriodToDays(PeriodCode(c.code)), c.days) << c.code;
    // The start value is a day number with a quarter day, six in the morning, so the period is
    // added to a date that already carries a time.
    EXPECT_DOUBLE_EQ(AddPeriod(PeriodCode(c.code), 43965.25), 43965.25 + c.days) << c.code;
  }
  // A process file's period text reads back as the period the instrument gave.
  for (int code = 0; code <= 255; ++code)
    EXPECT_DOUBLE_EQ(ParsePeriodText(PeriodText(PeriodCode(code))), PeriodToDays(PeriodCode(code))) << code;
}

TEST_F(Measurement, ParsePeriodTextLooksOneCharacterPastTheDigits) {
  struct Case { const char* text; double days; };
  // Digits are read first, one character is skipped whatever it is, and the next one alone picks
  // the unit: s, m, h or d, in lower case. "10sec" skips the s and meets e, and "10  sec" meets
  // the second space, so both give 0. Text that does not start with a digit gives 0 as well.
  const Case cases[] = {
      {"10 sec", 10.0 / 86400},
      {"5 min", 5.0 / 1440},
      {"2 hour", 2.0 / 24},
      {"3 days", 3},
      {"10_sec", 10.0 / 86400},  // any one separator is skipped
      {"10sec", 0},              // 'e' is no unit
      {"10  sec", 0},
      {"10 Sec", 0},
      {"10 ", 0},
      {"10", 0},
      {"min", 0},
      {"", 0},
      {" 5 min", 0},
      {"007 min", 7.0 / 1440},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParsePeriodText(QString::fromUtf8(c.text)), c.days) << c.text;
}

TEST_F(Measurement, ColumnCaptionsAndKeysFromTheAdapterByte) {
  struct Case { int adapter; int sensor; const char* russian; const char* english; const char* key; };
  // The adapter byte is shown in hexadecimal, so 16 reads 10 and 0xAB reads AB. The sensor index
  // counts from 0 but is shown from 1, so 7 becomes 8. Byte 10 gives 0A in the caption and a bare
  // A in the key.
  const Case cases[] = {
      {16, 0, "Ад10Д1", "Ad10D1", "A10D1"},
      {5, 7, "Ад5Д8", "Ad5D8", "A5D8"},
      {9, 0, "Ад9Д1", "Ad9D1", "A9D1"},
      {10, 2, "Ад0AД3", "Ad0AD3", "AAD3"},  // captions pad above 9, keys only above 15
      {15, 0, "Ад0FД1", "Ad0FD1", "AFD1"},
      {0x33, 4, "Ад33Д5", "Ad33D5", "A33D5"},
      {0xAB, 0, "АдABД1", "AdABD1", "AABD1"},
  };
  for (const Case& c : cases) {
    const auto a = std::uint8_t(c.adapter);
    EXPECT_EQ(ColumnCaption(a, c.sensor, textIn(LangRussian)), QString::fromUtf8(c.russian)) << c.adapter;
    EXPECT_EQ(ColumnCaption(a, c.sensor, textIn(LangEnglish)), c.english) << c.adapter;
    EXPECT_EQ(ColumnKey(a, c.sensor), c.key) << c.adapter;
  }
}

TEST_F(Measurement, ColumnCaptionCarriesTheUsersSensorName) {
  TempDir dir;
  const QString alias = dir.file("Alias.ini");
  const TextContext english = textIn(LangEnglish, {}, SensorNames(alias));
  const TextContext russian = textIn(LangRussian, {}, SensorNames(alias));
  EXPECT_EQ(ColumnCaption(16, 0, english), "Ad10D1");  // no file yet

  // Longer than the 255 characters that are kept of a name, so the caption shows the cut.
  const QByteArray longName(300, 'x');
  // A0AD1 and AAD2 both refer to adapter byte 10. Only the spelling with two digits is looked up,
  // so Roof is not found and the second sensor keeps its bare caption.
  writeBytes(alias, "[Alias]\r\nA10D1=Wall\r\nA5D8=\r\nA0AD1=Floor\r\nAAD2=Roof\r\nA3D1=" + longName + "\r\n" +
                        toCp1251(QStringLiteral("A4D2=Стена")) + "\r\n");
  struct Case { int adapter; int sensor; QString caption; };
  const Case cases[] = {
      {16, 0, "Wall (Ad10D1)"},
      {16, 1, "Ad10D2"},
      {5, 7, "Ad5D8"},                 // an empty name is no name
      {10, 0, "Floor (Ad0AD1)"},       // looked up with the caption's two digits
      {10, 1, "Ad0AD2"},
      {3, 0, QString(255, 'x') + " (Ad3D1)"},
      {4, 1, QStringLiteral("Стена (Ad4D2)")},
  };
  // The english context was built before the file existed and is used here unchanged, so its
  // SensorNames must go back to the path instead of remembering the earlier miss.
  for (const Case& c : cases) EXPECT_EQ(ColumnCaption(std::uint8_t(c.adapter), c.sensor, english), c.caption) << c.adapter;

  EXPECT_EQ(ColumnCaption(16, 0, russian), QStringLiteral("Wall (Ад10Д1)"));
  EXPECT_EQ(ColumnCaption(16, 0, textIn(LangRussian)), QStringLiteral("Ад10Д1"));  // a context without names

  // The file is read on every call: a renamed sensor shows at once, a deleted file drops names.
  writeBytes(alias, "[Alias]\r\nA10D1=North wall\r\n");
  EXPECT_EQ(ColumnCaption(16, 0, russian), QStringLiteral("North wall (Ад10Д1)"));
  QFile::remove(alias);
  EXPECT_EQ(ColumnCaption(16, 0, russian), QStringLiteral("Ад10Д1"));
}

TEST_F(Measurement, AdapterNumbersAndSensorTypesOfTheLoadedLayout) {
  struct Case { int number; int code; };
  // The decimal digits of the number become the hexadecimal digits of the code: 19 turns into
  // 0x19, which is 25, not into 0x13.
  const Case cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 0x10}, {19, 0x19}, {20, 0x20}, {29, 0x29}, {30, 0x30}, {33, 0x33}};
  for (const Case& c : cases) EXPECT_EQ(AdapterNumberToCode(c.number), c.code) << c.number;

  ProcessLayout layout;
  layout.adapters[0].number = 0x05;
  layout.adapters[0].codes = {4, 19, 130, 57, 138, 138, 138, 138};
  layout.adapters[1].number = 0x10;
  layout.adapters[1].codes[3] = 41;
  layout.adapters[2].number = 0x10;  // a repeated adapter: the first slot answers
  layout.adapters[2].codes[3] = 42;
  layout.adapters[5].number = 0x33;
  layout.adapters[5].mask = 0xFF;    // excluded sensors still have their type
  layout.adapters[5].codes[7] = 86;

  struct Lookup { int number; int sensor; int type; };
  // The lookup takes the decimal adapter number and converts it first, so 10 finds the slots
  // holding 0x10 and gets 41 from the first of them, not 42. An adapter that is not loaded, or a
  // sensor index outside 0 to 7, gives 255.
  const Lookup lookups[] = {
      {5, 0, 4}, {5, 2, 130}, {5, 4, 138}, {10, 3, 41}, {33, 7, 86},
      {16, 3, 255},  // 16 is stored as 0x16, which no slot holds
      {7, 0, 255},   {5, 8, 255}, {5, -1, 255},
  };
  for (const Lookup& l : lookups) EXPECT_EQ(SensorTypeOf(layout, l.number, l.sensor), l.type) << l.number << "/" << l.sensor;
}
