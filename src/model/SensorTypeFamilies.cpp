// Which type codes are shown at all and which unit family (and so which unit setting) each
// type follows.
#include "model/Measurement.h"
#include "model/SensorCodeSet.h"

namespace dalvo {
namespace {

constexpr CodeSet kDisplayable{{0, 4},   {9, 17},   19,       29,       {39, 43},  {49, 55},
                               {57, 59}, {64, 73},  {80, 86}, {96, 104}, {112, 126}, {128, 137}};
// 73 is a dew point: a temperature too, so it follows the temperature setting.
constexpr CodeSet kTemperature{{0, 4}, {9, 13}, 72, 73, {80, 83}, {112, 119}, 136};
constexpr CodeSet kLength{{39, 43}};
constexpr CodeSet kAngle{{57, 59}};
constexpr CodeSet kBarometric{{128, 135}};

}  // namespace

bool IsDisplayableType(SensorTypeCode code) { return kDisplayable.contains(code); }
bool IsTemperatureType(SensorTypeCode code) { return kTemperature.contains(code); }
bool IsLengthType(SensorTypeCode code) { return kLength.contains(code); }
bool IsAngleType(SensorTypeCode code) { return kAngle.contains(code); }
bool IsBarometricType(SensorTypeCode code) { return kBarometric.contains(code); }

std::optional<UnitFamily> UnitFamilyOf(SensorTypeCode code) {
  if (IsTemperatureType(code)) return UnitFamily::Temperature;
  if (IsBarometricType(code)) return UnitFamily::Pressure;
  if (IsLengthType(code)) return UnitFamily::Length;
  if (IsAngleType(code)) return UnitFamily::Angle;
  return std::nullopt;
}

int UnitSettingOf(const UnitSettings& settings, UnitFamily family) {
  switch (family) {
    case UnitFamily::Temperature: return settings.temperature;
    case UnitFamily::Pressure: return settings.pressure;
    case UnitFamily::Length: return settings.length;
    case UnitFamily::Angle: return settings.angle;
  }
  return 0;
}

}  // namespace dalvo
