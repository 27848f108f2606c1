// A conversion between two units of a quantity family, resolved once and then applied to many
// values: a column of samples is converted without looking its type and the unit settings up
// for every value. Products are taken in extended precision and rounded to double once, so
// results match the stored files' figures to the last bit.
#pragma once
#include "model/Measurement.h"

namespace dalvo {

class UnitConversion {
 public:
  // The identity.
  UnitConversion() = default;
  // From unit setting `from` of the family to `to` (the numbering of UnitSettings; for angles,
  // degrees-minutes-seconds counts as degrees).
  static UnitConversion between(UnitFamily family, int from, int to);
  // Stored values of a type into the display unit `settings` choose for it.
  static UnitConversion toDisplay(SensorTypeCode code, const UnitSettings& settings);
  // Values in that display unit back into the stored unit.
  static UnitConversion fromDisplay(SensorTypeCode code, const UnitSettings& settings);

  bool identity() const { return kind_ == Kind::Identity; }
  double operator()(double value) const {
    switch (kind_) {
      case Kind::Identity: return value;
      case Kind::ToFahrenheit: return double(static_cast<long double>(value) * 1.8 + 32);
      case Kind::ToCelsius: return double((static_cast<long double>(value) - 32) * 0.5555555555555556);
      case Kind::Scale: return double(static_cast<long double>(value) * factor_);
    }
    return value;
  }

 private:
  enum class Kind { Identity, ToFahrenheit, ToCelsius, Scale };
  UnitConversion(Kind kind, double factor) : kind_(kind), factor_(factor) {}
  Kind kind_ = Kind::Identity;
  double factor_ = 1;
};

}  // namespace dalvo
