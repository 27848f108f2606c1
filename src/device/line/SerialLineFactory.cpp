// Device name → backend.
#include "device/line/SerialLineFactory.h"

#include "platform/QtSerialLine.h"
#include "platform/Rfc2217Line.h"
#include "sim/SimulatorLine.h"

namespace dalvo {

// Tests the prefixes in order and falls through to a real serial device, so a name such as
// "simdemo" is opened as a port.
std::unique_ptr<SerialLine> makeSerialLine(const QString& deviceName, Clock& clock) {
  if (deviceName.startsWith(QLatin1String("rfc2217://"), Qt::CaseInsensitive))
    return std::make_unique<Rfc2217Line>(deviceName);
  if (deviceName.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0) return makeSimulatorLine(QStringLiteral("demo"), clock);
  // mid(4) drops "sim:", so a bare "sim:" passes an empty scenario name.
  if (deviceName.startsWith(QLatin1String("sim:"), Qt::CaseInsensitive)) return makeSimulatorLine(deviceName.mid(4), clock);
  return std::make_unique<QtSerialLine>(deviceName);
}

}  // namespace dalvo
