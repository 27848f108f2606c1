// Port discovery. The log keeps the texts it has always had, so old and new logs read alike;
// the "registry key" of those texts is the system's list of serial ports.
#include "device/link/PortDiscovery.h"

#include <algorithm>

#include "device/link/PortLog.h"

namespace dalvo {

namespace {

void logListed(const QList<SystemPort>& ports, QList<DiscoveredPort>& found, PortLog& log) {
  log.LogLine(QStringLiteral("Key \"\\Hardware\\DeviceMap\\SerialComm\" is opened"));
  log.LogLine(QStringLiteral("Readed ") + QString::number(ports.size()) + QStringLiteral(" strings"));
  QList<NumberedPort> numbered = NumberPorts(ports);
  // A machine may list more ports than the menu holds; adapters with a known maker are the
  // likely instrument lines, so they are kept first.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const NumberedPort& a, const NumberedPort& b) { return a.port.hardwareId && !b.port.hardwareId; });
  for (const NumberedPort& p : numbered) {
    if (found.size() == MaxListedPorts) break;
    log.LogLine(p.port.name);
    found.append({p.number, p.port.device});
  }
  log.LogLine(QStringLiteral("Registry key closed"));
}

void probe(const std::function<bool(const QString&)>& tryOpen, QList<DiscoveredPort>& found, PortLog& log) {
  log.LogLine(QStringLiteral("Key \"\\Hardware\\DeviceMap\\SerialComm\" is not opened!!!"));
  for (int n = 1; n <= ProbedPortCount && found.size() < MaxListedPorts; ++n) {
    const QString device = FixedPortDevice(n);
    if (device.isEmpty()) continue;
    if (tryOpen(device)) {
      log.LogLine(QStringLiteral("Try open ") + device + QStringLiteral("... success!"));
      found.append({n, device});
    } else {
      log.LogLine(QStringLiteral("Try open ") + device + QStringLiteral("... failure..."));
    }
  }
}

}  // namespace

QList<DiscoveredPort> DiscoverPorts(const std::optional<QList<SystemPort>>& listed,
                                    const std::function<bool(const QString&)>& tryOpen, PortLog& log) {
  const QString rule = QStringLiteral("==========================");
  log.LogLine(rule);
  log.LogLine(QStringLiteral("Initialize COM-port search"));
  log.LogLine(rule);
  QList<DiscoveredPort> found;
  if (listed) logListed(*listed, found, log);
  else probe(tryOpen, found, log);
  std::sort(found.begin(), found.end(), [](const DiscoveredPort& a, const DiscoveredPort& b) { return a.number < b.number; });
  if (found.isEmpty()) found.append({1, FixedPortDevice(1)});
  return found;
}

}  // namespace dalvo
