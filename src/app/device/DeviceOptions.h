// How the main window connects to the instrument: the port of this run and, for tests, the
// clock, line backends and port list the device worker uses.
#pragma once
#include <QString>

#include "device/line/SerialComm.h"
#include "device/link/DeviceLink.h"

namespace dalvo {

class Clock;
class SoundPlayer;

// The port a first start without any serial port uses, so a new user sees the program work.
inline constexpr char DemoPort[] = "sim:demo";

struct DeviceOptions {
  // The --port option: a port number, a device, rfc2217://HOST:PORT or sim[:SCENARIO], used for
  // this run without being stored. Empty: the stored port.
  QString port;
  // Used for this run when the settings name no port yet and the system lists no serial port.
  QString fallbackPort = QString::fromLatin1(DemoPort);
  Clock* clock = nullptr;     // null: the system clock
  SerialLineMaker makeLine;   // empty: the real backends
  DeviceLink::PortSource ports = ListSystemPorts;
  SoundPlayer* sound = nullptr;  // the live alarm sound; null: the sound system
};

}  // namespace dalvo
