// Thermal conductivity and resistances of a layer, computed in the order the formulas are
// written so the figures match those engineers check by hand.
#include "graphs/ThermalValues.h"

#include <cmath>

#include "model/NumberFormat.h"

namespace dalvo {

bool ReadCalculatorNumber(const QString& text, double& out) {
  QString t = text;
  const qsizetype stop = t.indexOf(QLatin1Char('.'));
  if (stop >= 0) t[stop] = QLatin1Char(',');
  return parseNumber(t, out);
}

QString ThermalResult::errorText(int lang) const {
  switch (error) {
    case ThermalError::None: return {};
    case ThermalError::NotANumber: return kNotANumber.text(lang).arg(badInput);
    case ThermalError::DivisionByZero: return kDivisionByZero.text(lang);
    case ThermalError::Overflow: return kOverflow.text(lang);
  }
  return {};
}

ThermalResult ComputeThermalValues(const QString& q, const QString& dT, const QString& h) {
  ThermalResult r;
  double flux = 0, difference = 0, thickness = 0;
  // The pairs hold pointers, so a successful read lands directly in flux, difference or thickness.
  // A failed one returns at once, with the result's values still zero.
  for (auto [text, value] : {std::pair{&q, &flux}, std::pair{&dT, &difference}, std::pair{&h, &thickness}}) {
    if (!ReadCalculatorNumber(*text, *value)) {
      r.error = ThermalError::NotANumber;
      r.badInput = *text;
      return r;
    }
  }
  // Both are divisors below: the difference for lambda, the flux for the resistance. A thickness
  // of zero is allowed and gives a lambda of 0.
  if (difference == 0 || flux == 0) {
    r.error = ThermalError::DivisionByZero;
    return r;
  }
  ThermalValues& v = r.values;
  // For q = 50, dT = 20 and h = 100: lambda is 50 * 0.001 * 100 / 20 = 0.25, the resistance 20 /
  // 50 = 0.4, and resistance0 about 0.568.
  v.lambda = flux * 0.001 * thickness / difference;  // h from mm to m
  v.resistance = difference / flux;
  v.resistance0 = kInnerSurfaceResistance + v.resistance + kOuterSurfaceResistance;
  // The plain resistance needs no test of its own, since an infinite one makes resistance0
  // infinite too.
  if (!std::isfinite(v.lambda) || !std::isfinite(v.resistance0)) {
    r.error = ThermalError::Overflow;
    r.values = {};
  }
  return r;
}

QString FormatThermalValue(double value) { return formatFixed(value, 3); }

}  // namespace dalvo
