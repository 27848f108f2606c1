/*
 * Tests the two directions a limit travels: from the stored number to the text on screen, and from
 * typed text to the text that is stored. Both use a sensor type and the unit settings, and leave
 * the number alone when no conversion applies. The last test chains them through parseNumber, as a
 * save followed by a reload would.
 */
#include <gtest/gtest.h>

#include "alarms/LimitText.h"
#include "model/NumberFormat.h"

using namespace dalvo;

namespace {

constexpr SensorTypeCode kTemperature = 4;
constexpr SensorTypeCode kHumidity = 19;
constexpr SensorTypeCode kBarometer = 130;
constexpr SensorTypeCode kLength = 40;

UnitSettings fahrenheit() {
  UnitSettings u;
  u.temperature = 2;
  return u;
}

UnitSettings mmHg() {
  UnitSettings u;
  u.pressure = 5;
  return u;
}

UnitSettings inches() {
  UnitSettings u;
  u.length = 2;
  return u;
}

}  // namespace

TEST(LimitText, StoredLimitsShowWithEveryDecimalInTheDisplayUnit) {
  struct Case {
    std::optional<double> stored;
    LimitUnit unit;
    const char* shown;
  };
  // 25.5 becomes 25.5 × 1.8 + 32 = 77.9 in Fahrenheit, while -40 is the same in both scales. A
  // missing limit shows as a dash, and negative zero loses its sign.
  const Case cases[] = {
      {25.5, {kTemperature, {}}, "25,5"},
      {-0.7, {kTemperature, {}}, "-0,7"},
      {12, {std::nullopt, fahrenheit()}, "12"},  // sensor not in the loaded process: as stored
      {100, {kTemperature, fahrenheit()}, "212"},
      {25.5, {kTemperature, fahrenheit()}, "77,9"},
      {-40, {kTemperature, fahrenheit()}, "-40"},
      {55.5, {kHumidity, fahrenheit()}, "55,5"},  // no unit family
      {std::nullopt, {kTemperature, {}}, "-"},
      {0.000125, {kHumidity, {}}, "0,000125"},
      {-0.0, {kHumidity, {}}, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(LimitDisplayText(c.stored, c.unit), QString::fromUtf8(c.shown)) << c.shown;
}

TEST(LimitText, TypedLimitsAreStoredInTheStoredUnit) {
  struct Case {
    const char* typed;
    LimitUnit unit;
    const char* stored;
  };
  // Text that is no number, the dash of a missing limit included, is stored as empty. Converted
  // text goes the other way: (77.9 - 32) / 1.8 = 25.5.
  const Case cases[] = {
      {"abc", {kTemperature, {}}, ""},
      {"-", {kTemperature, fahrenheit()}, ""},
      {"", {kTemperature, {}}, ""},
      {"12", {kTemperature, {}}, "12"},
      {"25,50", {kTemperature, {}}, "25,50"},  // no conversion: exactly as typed
      {"1e3", {kHumidity, fahrenheit()}, "1e3"},
      {"212", {kTemperature, fahrenheit()}, "100"},
      {"77,9", {kTemperature, fahrenheit()}, "25,5"},
      {"32", {kTemperature, fahrenheit()}, "0"},
      {"12", {std::nullopt, fahrenheit()}, "12"},
  };
  for (const Case& c : cases) EXPECT_EQ(LimitTextToStore(QString::fromUtf8(c.typed), c.unit), QString::fromUtf8(c.stored)) << c.typed;
}

// Whatever is typed shows again unchanged after it is stored and read back, so an untouched
// field never drifts.
TEST(LimitText, TypedNumbersShowAgainUnchangedAfterStoring) {
  // Some of these have no finite stored form: -0,7 °F is -18.1666… °C. The stored text must
  // therefore keep enough digits for the display to round back to what was typed.
  const struct {
    LimitUnit unit;
    std::vector<const char*> typed;
  } cases[] = {
      {{kTemperature, fahrenheit()}, {"212", "77,9", "-0,7", "98,6", "1000,123", "-459,67"}},
      {{kBarometer, mmHg()}, {"760", "755,5", "0,1"}},
      {{kLength, inches()}, {"0,5", "3,937", "12"}},
      {{kTemperature, {}}, {"25,5", "-0,7"}},
  };
  for (const auto& c : cases)
    for (const char* typed : c.typed) {
      const QString stored = LimitTextToStore(QString::fromLatin1(typed), c.unit);
      double value = 0;
      // Stops here on unreadable text, because `value` would still be the 0 set above.
      ASSERT_TRUE(parseNumber(stored, value)) << typed << " -> " << stored.toStdString();
      EXPECT_EQ(LimitDisplayText(value, c.unit), QString::fromLatin1(typed)) << "stored " << stored.toStdString();
    }
}
