// Display and storage texts of limits: conversion between display and stored unit and the
// shortest decimal texts that survive a round trip.
#include "alarms/LimitText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/NumberFormat.h"

namespace dalvo {

namespace {

QString withComma(const char* begin, const char* end) {
  QString text = QString::fromLatin1(begin, end - begin);
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  return text;
}

// `value` rounded to `significant` decimal digits.
double roundedTo(double value, int significant) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
  double rounded = 0;
  std::from_chars(buffer, end.ptr, rounded);
  return rounded;
}

// A converted value carries the conversion's rounding in its last digits, and an offset (°F)
// can cancel most of its digits: it is shown to twelve digits before the decimal comma and
// after it together, counted from the larger of the value and 1.
QString convertedText(double value) {
  const int integerDigits = int(std::floor(std::log10(std::max(std::fabs(value), 1.0)))) + 1;
  const int decimals = std::clamp(12 - integerDigits, 0, 12);
  char buffer[512];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  double rounded = 0;
  std::from_chars(buffer, end.ptr, rounded);
  return ShortestNumberText(rounded);
}

// The stored value that shows as `shown`. The factors back from a display unit are not always
// the exact inverse of the ones the display uses (25,4 against 0,03937), so the first guess is
// corrected along the display conversion, which is linear.
double invertDisplay(double shown, const LimitUnit& unit) {
  const SensorTypeCode code = *unit.code;
  double stored = FromDisplayUnit(code, shown, unit.units);
  const double slope = ToDisplayUnit(code, 1, unit.units) - ToDisplayUnit(code, 0, unit.units);
  for (int step = 0; step < 3 && slope != 0; ++step) {
    const double miss = shown - ToDisplayUnit(code, stored, unit.units);
    if (miss == 0) break;
    stored += miss / slope;
  }
  return stored;
}

}  // namespace

QString ShortestNumberText(double value) {
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return withComma(buffer, result.ptr);
}

QString LimitDisplayText(const std::optional<double>& storedValue, const LimitUnit& unit) {
  if (!storedValue) return QStringLiteral("-");
  if (!unit.converts()) return ShortestNumberText(*storedValue);
  return convertedText(ToDisplayUnit(*unit.code, *storedValue, unit.units));
}

QString LimitTextToStore(const QString& typed, const LimitUnit& unit) {
  double shown = 0;
  if (!parseNumber(typed, shown)) return {};
  if (!unit.converts()) return typed.trimmed();
  const double stored = invertDisplay(shown, unit);
  if (!std::isfinite(stored)) return {};
  // The fewest digits whose number shows again as the typed one.
  const QString typedShown = convertedText(shown);
  for (int digits = 1; digits <= 17; ++digits) {
    const double candidate = roundedTo(stored, digits);
    if (convertedText(ToDisplayUnit(*unit.code, candidate, unit.units)) == typedShown) return ShortestNumberText(candidate);
  }
  return ShortestNumberText(stored);
}

}  // namespace dalvo
