// Wiring of the device road's parts.
#include "device/acquisition/DeviceCore.h"

#include "device/acquisition/DeviceObserver.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"

namespace dalvo {

// Members are built in the order the header declares them, and each takes references to earlier
// ones: the protocol to comm, the link to the protocol and the log. Reordering the fields would
// hand out references to parts not yet built. makeLine is copied into comm before the link moves
// it away.
DeviceCore::DeviceCore(const ProgramPaths& programPaths, Clock& clockRef, Prompter& prompter, DeviceObserver& observer,
                       SerialLineMaker makeLine, DeviceLink::PortSource ports)
    : clock(clockRef),
      paths(programPaths),
      comm(clockRef, makeLine),
      protocol(comm, clockRef, observer),
      log(programPaths.debugLog(), clockRef),
      link(protocol, clockRef, prompter, observer, log, programPaths.settingsFile(), std::move(ports), std::move(makeLine)),
      acquisition(AcquisitionServices{protocol, clockRef, prompter, observer, programPaths},
                  programPaths.settingsFile()) {
  ApplyInstrumentPortSettings(comm);
}

void DeviceCore::SetUpLog() {
  log.Setup(IniFile(paths.settingsFile()).readString(QStringLiteral("Config"), QStringLiteral("ComPortLog"),
                                                     QStringLiteral("No")));
}

bool DeviceCore::RunLinkCheck(int giveUpMs) {
  // The deadline is tested only after a tick, so one tick runs even with giveUpMs 0. With 250 and
  // instant ticks, they run at 0, 100, 200 and 300 ms, and the last returns false.
  const qint64 giveUpAt = clock.elapsedMs() + giveUpMs;
  for (;;) {
    switch (link.tick()) {
      case LinkTick::HandOver: return true;
      case LinkTick::Stop: return false;
      case LinkTick::Again: break;
    }
    if (protocol.Cancelled() || clock.elapsedMs() >= giveUpAt) return false;
    clock.sleepMs(LinkCheckIntervalMs);
  }
}

}  // namespace dalvo
