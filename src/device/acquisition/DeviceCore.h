// The parts of the device road wired together: the instrument's port, the protocol, the port
// log, the link check and the acquisition. The device session runs them in its worker thread;
// dalvo-cli and tests drive them directly.
#pragma once
#include "device/acquisition/Acquisition.h"
#include "device/line/SerialComm.h"
#include "device/link/DeviceLink.h"
#include "device/link/PortLog.h"
#include "device/protocol/Protocol.h"

namespace dalvo {

class DeviceCore {
 public:
  // `makeLine` picks the line backend for a device name (the real one unless a test gives
  // another); `ports` lists the machine's serial ports.
  DeviceCore(const ProgramPaths& paths, Clock& clock, Prompter& prompter, DeviceObserver& observer,
             SerialLineMaker makeLine = {}, DeviceLink::PortSource ports = ListSystemPorts);
  DeviceCore(const DeviceCore&) = delete;
  DeviceCore& operator=(const DeviceCore&) = delete;

  // Start-up of the port log from Config/ComPortLog.
  void SetUpLog();
  // For callers without timers: runs the link timer's ticks 100 ms apart on the clock until the
  // parameters are accepted (true), or the link timer stops, the cancel flag is set or `giveUpMs`
  // pass (false).
  bool RunLinkCheck(int giveUpMs);

  Clock& clock;
  ProgramPaths paths;
  SerialComm comm;
  DeviceProtocol protocol;
  PortLog log;
  DeviceLink link;
  Acquisition acquisition;
};

}  // namespace dalvo
