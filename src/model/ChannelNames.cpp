// Channel captions and keys built from the adapter byte and sensor index, with the user's
// sensor names.
#include "model/Language.h"
#include "model/Measurement.h"
#include "model/TextContext.h"

namespace dalvo {
namespace {

constexpr MessagePair kAdapterPrefix{"Ад", "Ad"};
constexpr MessagePair kSensorPrefix{"Д", "D"};

QString hexDigits(std::uint8_t adapter, int minWidth) {
  return QStringLiteral("%1").arg(uint(adapter), minWidth, 16, QLatin1Char('0')).toUpper();
}

// Captions and the names file pad every adapter above 9 to two digits (0A..0F); keys pad none.
QString captionHex(std::uint8_t adapter) { return hexDigits(adapter, adapter <= 9 ? 1 : 2); }

QString sensorNumber(int sensor) { return QString::number(sensor + 1); }

}  // namespace

QString SensorNameKey(std::uint8_t adapter, int sensor) {
  return QLatin1Char('A') + captionHex(adapter) + QLatin1Char('D') + sensorNumber(sensor);
}

QString ColumnCaption(std::uint8_t adapter, int sensor, const TextContext& text) {
  const QString base = text.text(kAdapterPrefix) + captionHex(adapter) + text.text(kSensorPrefix) + sensorNumber(sensor);
  const QString alias = text.names.nameOf(adapter, sensor);
  if (alias.isEmpty()) return base;
  return alias + QStringLiteral(" (") + base + QLatin1Char(')');
}

QString ColumnKey(std::uint8_t adapter, int sensor) {
  return QLatin1Char('A') + hexDigits(adapter, 1) + QLatin1Char('D') + sensorNumber(sensor);
}

// The instrument shows adapter numbers in decimal but stores them so that the hexadecimal digits
// read as the decimal number: 10 is stored as 0x10.
std::uint8_t AdapterNumberToCode(int n) {
  if (n < 10) return std::uint8_t(n);
  if (n < 20) return std::uint8_t(n + 6);
  if (n < 30) return std::uint8_t(n + 12);
  return std::uint8_t(n + 18);
}

SensorTypeCode SensorTypeOf(const ProcessLayout& layout, int n, int sensor) {
  constexpr SensorTypeCode kAbsent = 255;
  if (sensor < 0 || sensor >= SensorsPerAdapter) return kAbsent;
  const std::uint8_t code = AdapterNumberToCode(n);
  for (const AdapterSlot& slot : layout.adapters)
    if (slot.number == code) return slot.codes[sensor];
  return kAbsent;
}

}  // namespace dalvo
