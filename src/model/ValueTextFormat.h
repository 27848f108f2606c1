// How the values of one sensor type are written in given unit settings, resolved once: the
// conversion to the display unit and the rule for the decimals. Tables and reports write whole
// columns of values through it without looking the type up for every value.
#pragma once
#include <QByteArray>
#include <QString>

#include "model/Measurement.h"
#include "model/UnitConversion.h"

namespace dalvo {

class ValueTextFormat {
 public:
  ValueTextFormat() = default;
  ValueTextFormat(SensorTypeCode code, const UnitSettings& settings);

  // The text of a stored value (not a special one).
  QString text(float storedValue) const;
  // The same text appended to `out` as UTF-8.
  void append(QByteArray& out, float storedValue) const;

 private:
  static constexpr int kByMagnitude = -1;
  static constexpr int kDegreesMinutesSeconds = -2;
  int decimalsOf(double displayValue) const;

  UnitConversion toDisplay_;
  int decimals_ = kByMagnitude;  // or one of the rules above
};

}  // namespace dalvo
