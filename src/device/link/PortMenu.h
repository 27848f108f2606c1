// State of the port menu as plain data: the twenty port actions ACOM1 ... ACOM20, the entry of a
// device named in the settings and the simulator entry. The main window shows it in the
// itmCOMport submenu and in PopupMenuCOMportChange.
#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <array>

#include "device/link/PortDiscovery.h"

namespace dalvo {

inline constexpr int PortActionCount = 20;
inline constexpr int CheckMarkImage = 17;  // the check mark of the main image list
inline constexpr char SimulatorDevice[] = "sim";

struct PortAction {
  bool visible = false;
  int tag = 0;          // the port number; 0 for the device and simulator entries
  QString caption;      // "COM3"; the device entry and the simulator show their device
  QString device;       // shown beside the caption: "/dev/ttyUSB0", "rfc2217://lab:4001", "sim"
  bool checked = false;
  int imageIndex = -1;  // CheckMarkImage when checked

  bool operator==(const PortAction&) const = default;
};

struct PortMenuState {
  std::array<PortAction, PortActionCount> actions;  // ACOM1 ... ACOM20
  PortAction configured;  // Config/COMPortDevice when it names something other than the simulator
  PortAction simulator;   // always offered, so the program can be tried without an instrument

  // The visible port action standing for `number`, or null.
  const PortAction* visibleAction(int number) const;
  bool operator==(const PortMenuState&) const = default;
};

// True for "sim" and "sim:SCENARIO".
bool IsSimulatorDevice(const QString& device);

// The first ports.size() actions (at most 20) show the ports; the rest are
// hidden and keep their tag and caption. The stored choice gets the check mark: the device
// entry or the simulator when `storedDevice` is set, otherwise the action of `storedNumber`.
void RebuildPortMenu(PortMenuState& menu, const QList<DiscoveredPort>& ports, int storedNumber,
                     const QString& storedDevice);
// Checks the entry of the choice and unchecks all others.
void CheckPortChoice(PortMenuState& menu, int number, const QString& device);

}  // namespace dalvo

Q_DECLARE_METATYPE(dalvo::PortMenuState)
