// Nominal ranges and the smallest automatic graph span of the sensor types, in display units.
#include "model/Measurement.h"
#include "model/SensorCodeSet.h"

#include <QStringList>

namespace dalvo {
namespace {

// `alternative` is the range in the family's second unit (°F, inch, arc minutes: setting 2 in
// each family); null where the type has none.
struct RangeRow {
  CodeSet codes;
  // Each range text must be two plain numbers joined by "...", because NominalRange parses its
  // bounds out of it.
  const char* normal;
  const char* alternative;
};

constexpr RangeRow kRanges[] = {
    {{{0, 3}, 72, {80, 83}, {112, 119}}, "-40...+125", "-40...+257"},
    {{4}, "-200...+500", "-328...+932"},
    {{9, 10}, "-100...+800", "-148...+1472"},
    {{11, 12}, "-100...+1200", "-148...+2192"},
    {{13}, "-100...+1500", "-148...+2732"},
    {{136}, "-40...+85", "-40...+185"},
    {{73}, "-20...+100", "-4...+212"},
    {{14, 15}, "0...+100", nullptr},
    {{16, 17}, "-1000...+1000", nullptr},
    {{19, {64, 71}, 137}, "0...+100", nullptr},
    {{29}, "-100...+100", nullptr},
    {{39}, "-10...+10", "-0.394...+0.394"},
    {{40}, "-20...+20", "-0.787...+0.787"},
    {{41}, "-50...+50", "-1.969...+1.969"},
    {{42, 43}, "-100...+100", "-3.937...+3.937"},
    {{{49, 54}, {120, 125}}, "-1000...+1000", nullptr},
    {{55, 126}, "-15000...+15000", nullptr},
    {{{57, 59}}, "-45...+45", "-2700...+2700"},
    {{84, 85}, "0...+5000", nullptr},
    {{86}, "0...+10", nullptr},
    {{104}, "0...+300", nullptr},
};
// Among the displayable codes, only 96 to 103 get this range.
constexpr const char* kDefaultRange = "-1000...+1000";

// The same span in each unit: 30000 Pa is 300 hPa or mbar, 30 kPa and, rounded, 225 mm Hg.
const char* barometricRange(int pressureSetting) {
  switch (pressureSetting) {
    case 2:
    case 3: return "300...1100";
    case 4: return "30...110";
    case 5: return "225...825";
    default: return "30000...110000";
  }
}

const char* rangeText(SensorTypeCode code, const UnitSettings& settings) {
  // Has to precede the table search: these codes have no row and would get the default range.
  if (IsBarometricType(code)) return barometricRange(settings.pressure);
  const std::optional<UnitFamily> family = UnitFamilyOf(code);
  // Angle setting 3 (degrees, minutes, seconds) still counts in degrees, so it keeps the normal
  // range.
  const bool alternativeUnit = family && UnitSettingOf(settings, *family) == 2;
  for (const RangeRow& row : kRanges)
    if (row.codes.contains(code)) return alternativeUnit && row.alternative ? row.alternative : row.normal;
  return kDefaultRange;
}

}  // namespace

NominalRangeInfo NominalRange(SensorTypeCode code, const UnitSettings& settings) {
  NominalRangeInfo info;
  info.text = QString::fromLatin1(rangeText(code, settings));
  // The numbers are the ones the text shows, so the two can never disagree.
  const QStringList bounds = info.text.split(QStringLiteral("..."));
  // "-40...+125" splits into "-40" and "+125"; toFloat accepts the plus sign and expects a decimal
  // point whatever the system locale.
  info.min = bounds.first().toFloat();
  info.max = bounds.last().toFloat();
  return info;
}

// Spans are in the display unit: 1000 Pa, 10 hPa and 1 kPa are the same pressure, while 5 mm Hg is
// a little less. Temperature keeps 2 in both units.
double MinScaleSpan(SensorTypeCode code, const UnitSettings& settings) {
  if (IsTemperatureType(code)) return 2;
  if (IsLengthType(code)) return settings.length == 2 ? 0.01 : 0.1;
  if (IsAngleType(code)) return settings.angle == 2 ? 0.5 : 0.01;
  if (IsBarometricType(code)) {
    switch (settings.pressure) {
      case 2:
      case 3: return 10;
      case 4: return 1;
      case 5: return 5;
      default: return 1000;
    }
  }
  static constexpr CodeSet kHumidity{19, {64, 71}, 137};
  static constexpr CodeSet kThermalAndResistance{{14, 17}, 86};
  static constexpr CodeSet kStrain{55, 126};
  static constexpr CodeSet kVoltage{84, 85};
  if (kHumidity.contains(code)) return 10;
  if (kThermalAndResistance.contains(code)) return 0.1;
  if (kStrain.contains(code)) return 50;
  if (kVoltage.contains(code)) return 100;
  // Masses, forces and frequencies end here, as do codes 29 and 104.
  return 1;
}

}  // namespace dalvo
