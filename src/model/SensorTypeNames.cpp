// Quantity and unit texts of the sensor types, in a context's language and display units.
#include "model/Language.h"
#include "model/Measurement.h"
#include "model/SensorCodeSet.h"
#include "model/TextContext.h"

namespace dalvo {
namespace {

// Turns a sensor type code into the texts shown for it: the quantity, the unit, and the quantity
// joined with its unit or nominal range. Quantity names come from the first table row that holds
// the code. Units take two routes: a code in a unit family follows the user's setting, and other
// codes are looked up in the fixed table. Language and settings arrive in the TextContext argument
// and the tables are constant, so the functions share no mutable state and need no order of calls.
struct NamedCodes {
  CodeSet codes;
  MessagePair text;
};

// Braces decide what a code list means: {55, 126} is two single codes, while {{39, 43}} is the
// inclusive range 39 to 43. Code 73 has its own name here although it takes temperature units.
constexpr NamedCodes kQuantityNames[] = {
    {{{0, 4}, {9, 13}, 72, {80, 83}, {112, 119}, 136}, {"Температура", "Temperature"}},
    {{73}, {"Точка росы", "Dew point"}},
    {{14}, {"Тепловое сопр.", "Thermal resist."}},
    {{15}, {"Сопр. теплопер.", "Heat transfer resist."}},
    {{16, 17}, {"Тепловой поток", "Heat flow"}},
    {{19, {64, 71}, 104, 137}, {"Влажность", "Humidity"}},
    {{29, {128, 135}}, {"Давление", "Pressure"}},
    {{{39, 43}}, {"Перемещение", "Moving"}},
    {{49, 50, 120, 121}, {"Масса", "Mass"}},
    {{{51, 54}, {122, 125}}, {"Сила", "Force"}},
    {{55, 126}, {"Отн. удлинение", "Strain"}},
    {{57}, {"Угол", "Angle"}},
    {{58}, {"Угол X", "Angle X"}},
    {{59}, {"Угол Y", "Angle Y"}},
    {{84, 85}, {"Напряжение", "Voltage"}},
    {{86}, {"Сопротивление", "Resistance"}},
    {{{96, 103}}, {"Частота", "Frequency"}},
};
constexpr MessagePair kUnknownType{"Неизв. тип", "Unknown type"};

// Units of the types that are shown as stored; the four unit families are handled apart.
constexpr NamedCodes kFixedUnits[] = {
    {{14, 15}, {"м^2*°С/Вт", "m^2*°C/Wt"}},  // the Russian С is Cyrillic, as the instrument prints it
    {{16, 17}, {"Вт/(м*м)", "W/(m*m)"}},
    {{19, {64, 71}, 104, 137}, {"%", "%"}},
    // The English text keeps its historical first letter: Cyrillic capital Em, then Latin "Pa".
    {{29}, {"МПа", "\u041CPa"}},
    {{49, 120}, {"кг", "kg"}},
    {{50, 121}, {"т", "t"}},
    {{51, 122}, {"Н", "N"}},
    {{52, 123}, {"кН", "kN"}},
    {{53, 124}, {"КПа", "kPa"}},
    {{54, 125}, {"МПа", "MPa"}},
    {{55, 126}, {"мкм/м", "mkm/m"}},
    {{84, 85}, {"мВ", "mV"}},
    {{86}, {"кОм", "kOm"}},
    {{{96, 103}}, {"Гц", "Hz"}},
};

constexpr MessagePair kCelsius{"°C", "°C"};
constexpr MessagePair kFahrenheit{"°Ф", "°F"};
constexpr MessagePair kMillimetre{"мм", "mm"};
constexpr MessagePair kInch{"дюйм", "inch"};
constexpr MessagePair kPascal{"Па", "Pa"};
constexpr MessagePair kHectopascal{"гПа", "hPa"};
constexpr MessagePair kMillibar{"мбар", "mbar"};
constexpr MessagePair kKilopascal{"кПа", "kPa"};
constexpr MessagePair kMillimetreHg{"мм рт.ст.", "mm Hg"};
constexpr MessagePair kDegree{"°", "°"};
constexpr MessagePair kArcMinute{"'", "'"};
constexpr MessagePair kDegreesMinutesSeconds{"° ' \"", "° ' \""};

// The result points at one of the constants above, so the caller owns nothing. An unlisted
// temperature, length or pressure setting falls back to °C, mm or Pa.
const MessagePair* familyUnit(UnitFamily family, int setting) {
  switch (family) {
    case UnitFamily::Temperature: return setting == 2 ? &kFahrenheit : &kCelsius;
    case UnitFamily::Length: return setting == 2 ? &kInch : &kMillimetre;
    case UnitFamily::Angle:
      if (setting == 1) return &kDegree;
      if (setting == 2) return &kArcMinute;
      return &kDegreesMinutesSeconds;
    case UnitFamily::Pressure:
      switch (setting) {
        case 2: return &kHectopascal;
        case 3: return &kMillibar;
        case 4: return &kKilopascal;
        case 5: return &kMillimetreHg;
        default: return &kPascal;
      }
  }
  // UnitName dereferences the result unchecked, so a new family needs its own case above.
  return nullptr;
}

}  // namespace

QString QuantityName(SensorTypeCode code, const TextContext& text) {
  for (const NamedCodes& row : kQuantityNames)
    if (row.codes.contains(code)) return text.text(row.text);
  // Every displayable code has a row, so only other codes end here; a code added to the
  // displayable set needs a row too.
  return text.text(kUnknownType);
}

// Code 4 in English and Celsius gives "Temperature: -200...+500"; the unit is not part of the
// text.
QString TypeAndRangeText(SensorTypeCode code, const TextContext& text) {
  if (!IsDisplayableType(code)) return QStringLiteral("-");
  return QuantityName(code, text) + QStringLiteral(": ") + NominalRange(code, text.units).text;
}

QString UnitName(SensorTypeCode code, const TextContext& text) {
  // Code 29 is named pressure but has no family, so it stays in MPa; code 128 with pressure
  // setting 5 gives "mm Hg".
  if (const std::optional<UnitFamily> family = UnitFamilyOf(code))
    return text.text(*familyUnit(*family, UnitSettingOf(text.units, *family)));
  for (const NamedCodes& row : kFixedUnits)
    if (row.codes.contains(code)) return text.text(row.text);
  return {};
}

QString QuantityAndUnit(SensorTypeCode code, const TextContext& text) {
  return QuantityName(code, text) + QStringLiteral(", ") + UnitName(code, text);
}

}  // namespace dalvo
