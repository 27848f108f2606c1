// The thermal values of a layer from a heat-flux measurement: thermal conductivity, thermal
// resistance and resistance to heat transfer (GOST 26602.1), from the calculator's input texts.
#pragma once
#include <QString>

#include "model/Language.h"

namespace dalvo {

// Surface resistances of GOST 26602.1: 1/alpha_in with alpha_in = 8 and 1/alpha_out with
// alpha_out = 23, W/(m^2*K).
inline constexpr double kInnerSurfaceResistance = 0.125;
inline constexpr double kOuterSurfaceResistance = 0.043478260869565216;

inline constexpr MessagePair kNotANumber{"'%1' не является правильным числом с плавающей точкой",
                                         "'%1' is not a valid floating point value"};
inline constexpr MessagePair kDivisionByZero{"Деление на ноль с плавающей точкой", "Floating point division by zero"};
inline constexpr MessagePair kOverflow{"Переполнение при операции с плавающей точкой", "Floating point overflow"};

// An input as the calculator reads it: the first full stop stands for the decimal comma, so
// "104.5" and "104,5" read the same; a second full stop makes the text no number.
bool ReadCalculatorNumber(const QString& text, double& out);

enum class ThermalError { None, NotANumber, DivisionByZero, Overflow };

struct ThermalValues {
  double lambda = 0;        // W/(m*K)
  double resistance = 0;    // (m^2*K)/W
  double resistance0 = 0;   // (m^2*K)/W
};

struct ThermalResult {
  ThermalError error = ThermalError::None;
  QString badInput;  // the text that did not convert
  ThermalValues values;

  bool ok() const { return error == ThermalError::None; }
  // The error message in language `lang`; empty when ok.
  QString errorText(int lang) const;
};

// q: heat flux density, W/m^2; dT: temperature difference, K; h: layer thickness, mm.
// The inputs are read in that order; the first that does not convert is reported.
ThermalResult ComputeThermalValues(const QString& q, const QString& dT, const QString& h);

// A result as the panels show it: three decimals with a decimal comma.
QString FormatThermalValue(double value);

}  // namespace dalvo
