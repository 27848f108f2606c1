// Picks the byte-line backend for a port's device name.
#pragma once
#include "platform/SerialLine.h"

#include <QString>
#include <memory>

namespace dalvo {

class Clock;

// "rfc2217://HOST:PORT" → a serial device server over TCP; "sim" or "sim:SCENARIO" → the
// built-in instrument simulator ("sim" alone is the "demo" scenario); anything else → a serial
// device ("/dev/ttyUSB0", "COM3").
std::unique_ptr<SerialLine> makeSerialLine(const QString& deviceName, Clock& clock);

}  // namespace dalvo
