// Building and checking the port menu's entries.
#include "device/link/PortMenu.h"

namespace dalvo {

namespace {

void setChecked(PortAction& a, bool checked) {
  a.checked = checked;
  a.imageIndex = checked ? CheckMarkImage : -1;
}

}  // namespace

const PortAction* PortMenuState::visibleAction(int number) const {
  for (const PortAction& a : actions)
    if (a.visible && a.tag == number) return &a;
  return nullptr;
}

bool IsSimulatorDevice(const QString& device) {
  return device.compare(QLatin1String(SimulatorDevice), Qt::CaseInsensitive) == 0 ||
         device.startsWith(QLatin1String("sim:"), Qt::CaseInsensitive);
}

void RebuildPortMenu(PortMenuState& menu, const QList<DiscoveredPort>& ports, int storedNumber,
                     const QString& storedDevice) {
  for (int i = 0; i < PortActionCount; ++i) {
    PortAction& a = menu.actions[i];
    a.visible = i < ports.size();
    if (!a.visible) continue;
    a.tag = ports[i].number;
    a.caption = QStringLiteral("COM") + QString::number(a.tag);
    a.device = ports[i].device;
  }
  CheckPortChoice(menu, storedDevice.isEmpty() ? storedNumber : 0, storedDevice);
}

void CheckPortChoice(PortMenuState& menu, int number, const QString& device) {
  // A chosen device gets its own entry: the simulator's, or the one of a named device, which
  // stays visible once shown so the user can switch back to it.
  const bool simulator = IsSimulatorDevice(device);
  menu.simulator.visible = true;
  if (simulator) menu.simulator.device = device;
  else if (menu.simulator.device.isEmpty()) menu.simulator.device = QString::fromLatin1(SimulatorDevice);
  menu.simulator.caption = menu.simulator.device;
  if (!device.isEmpty() && !simulator) {
    menu.configured.visible = true;
    menu.configured.caption = menu.configured.device = device;
  }
  for (PortAction& a : menu.actions) setChecked(a, device.isEmpty() && a.visible && a.tag == number);
  setChecked(menu.simulator, simulator);
  setChecked(menu.configured, !device.isEmpty() && !simulator);
}

}  // namespace dalvo
