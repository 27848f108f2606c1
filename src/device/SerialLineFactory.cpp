// Device name → backend.
#include "device/SerialLineFactory.h"

#include "platform/QtSerialLine.h"
#include "platform/Rfc2217Line.h"
#if __has_include("sim/SimulatorLine.h")
#include "sim/SimulatorLine.h"
// Picks the backend from the form of the device name alone, ignoring case; names that match no
// prefix, including the simulator's where its header is absent, go to the Qt serial port.
#define DALVO_HAVE_SIMULATOR 1
#endif

namespace dalvo {

std::unique_ptr<SerialLine> makeSerialLine(const QString& deviceName, Clock& clock) {
  if (deviceName.startsWith(QLatin1String("rfc2217://"), Qt::CaseInsensitive))
    return std::make_unique<Rfc2217Line>(deviceName);
#ifdef DALVO_HAVE_SIMULATOR
  if (deviceName.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0) return makeSimulatorLine(QStringLiteral("demo"), clock);
  // Passes on what follows the colon: "sim:abc" gives "abc".
  if (deviceName.startsWith(QLatin1String("sim:"), Qt::CaseInsensitive)) return makeSimulatorLine(deviceName.mid(4), clock);
#endif
  (void)clock;
  return std::make_unique<QtSerialLine>(deviceName);
}

}  // namespace dalvo
