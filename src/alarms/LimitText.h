// A limit as the bounds dialog shows and stores it. Limits are stored in the sensor's stored
// unit; the dialog shows them in the display unit of the loaded process's sensor type, with
// every decimal that matters, so a field saved untouched writes back the same number.
#pragma once
#include <QString>
#include <optional>

#include "model/Measurement.h"

namespace dalvo {

// The sensor whose unit decides the conversion: the loaded process's type code of that sensor
// and the display units; no code (the sensor is not in the loaded process) shows limits as
// stored.
struct LimitUnit {
  std::optional<SensorTypeCode> code;
  UnitSettings units;

  bool converts() const { return code && HasDisplayConversion(*code, units); }
};

// The shortest text with a decimal comma that reads back as exactly `value` ("25,5", "-0,7",
// "212"); never an exponent.
QString ShortestNumberText(double value);

// The text shown for a stored limit: "-" when the stored text is not a number, else the stored
// value in the display unit, shortest form.
QString LimitDisplayText(const std::optional<double>& storedValue, const LimitUnit& unit);

// The text to store for what the field shows: empty for "-" or any text that is not a number;
// the typed text unchanged where no conversion applies; otherwise the value converted into the
// stored unit, written as the shortest text that shows again as the typed number.
QString LimitTextToStore(const QString& typed, const LimitUnit& unit);

}  // namespace dalvo
