// The list of ports the port menu offers: the machine's serial ports by number, or, when the
// system lists none, the ports 1 ... 80 that can be opened. Every step goes to the port log.
#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "device/link/PortNumbering.h"

namespace dalvo {

class PortLog;

inline constexpr int MaxListedPorts = 20;
inline constexpr int ProbedPortCount = 80;

struct DiscoveredPort {
  int number = 0;
  QString device;  // what ConnectPort opens for this number
};

// `listed`: the machine's ports, none when the system gave no list. When there is a list, at
// most 20 of its ports are taken, those the system knows a maker of (USB adapters) first, then
// the others by number. Without a list, `tryOpen` is asked for the devices of the numbers
// 1 ... 80 until 20 open. The result is ascending and never empty: port 1 stands in for none.
QList<DiscoveredPort> DiscoverPorts(const std::optional<QList<SystemPort>>& listed,
                                    const std::function<bool(const QString& device)>& tryOpen, PortLog& log);

}  // namespace dalvo
