// Choosing the instrument's port and checking that the instrument is there: the port menu, the
// opening of the port with its three questions, the presence test that loops RTS back to CTS,
// and the link timer's steps that read the firmware version and then the parameters.
#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "device/line/SerialComm.h"
#include "device/link/PortMenu.h"

namespace dalvo {

class Clock;
class DeviceObserver;
class DeviceProtocol;
class PortLog;
class Prompter;

enum class ConnectOutcome {
  Connected,  // the instrument answered the presence test: start the link timer
  GaveUp,     // Ignore: the program goes on without a link
  Abort       // Abort: the program is to end with exit code 1
};

// What the link timer does after a tick.
enum class LinkTick {
  Stop,      // stays off
  Again,     // runs again in 100 ms
  HandOver   // parameters accepted: the acquisition takes over
};

inline constexpr int LinkCheckIntervalMs = 100;

class DeviceLink {
 public:
  using PortSource = std::function<QList<SystemPort>()>;

  // `settingsFile` holds Config/COMPortNumber and Config/COMPortDevice. `ports` lists the
  // machine's serial ports (Qt's list unless a test gives another); `probeLines` makes the
  // lines that ports are tried with when the system lists none (the real backends by default).
  DeviceLink(DeviceProtocol& protocol, Clock& clock, Prompter& prompter, DeviceObserver& observer, PortLog& log,
             QString settingsFile, PortSource ports = ListSystemPorts, SerialLineMaker probeLines = {});

  const PortMenuState& Menu() const { return menu_; }

  // Discovers the ports and rebuilds the menu with the stored choice checked.
  void rebuildPortMenu();
  // Start-up: the device of Config/COMPortDevice when set, otherwise Config/COMPortNumber
  // (1 when missing or outside 1 ... 99, written back).
  ConnectOutcome SelectStoredPort();
  // Start-up with a port named for this run: `runPort` (a port number, a device, an rfc2217://
  // address or the simulator) when given; else `fallback` when the settings name no port yet
  // (neither COMPortNumber nor COMPortDevice) and the system lists no serial adapter (a port
  // whose maker it knows: built-in ports are listed by most machines whether or not a connector
  // is there), so a first start without the instrument's adapter shows the simulator; else the
  // stored port. A port for this run is not written to the settings.
  ConnectOutcome SelectStartPort(const QString& runPort, const QString& fallback);
  // A port for this run only: nothing is stored, and the menu checks it until the user picks one.
  ConnectOutcome UsePort(const QString& port);
  // The user picked port `number`, or a device by name (the simulator, or an address). The
  // choice is stored; a number removes a stored device name.
  ConnectOutcome SelectPort(int number);
  ConnectOutcome SelectDevice(const QString& device);

  // Opens the port of `number` (looked up among the menu's ports) or the device `device`, and
  // tests for the instrument. Each failure asks Abort / Retry / Ignore.
  ConnectOutcome ConnectPort(int number);
  ConnectOutcome ConnectDevice(const QString& device);
  void ClosePort();

  LinkTick tick();

 private:
  // The choice of a port number (device empty) or of a device; `store` writes it to the
  // settings, otherwise it holds for this run.
  ConnectOutcome Choose(int number, const QString& device, bool store);
  bool AnyAdapterListed() const;
  ConnectOutcome OpenAndTest(const QString& device, const QString& label);
  bool PresenceTest(const QString& device);
  bool OpenPort(const QString& device);
  void ShowSelected(const QString& label);

  DeviceProtocol& protocol_;
  Clock& clock_;
  Prompter& prompter_;
  DeviceObserver& observer_;
  PortLog& log_;
  QString settingsFile_;
  PortSource ports_;
  SerialLineMaker probeLines_;
  PortMenuState menu_;
  struct RunChoice {
    int number = 0;
    QString device;
  };
  std::optional<RunChoice> runChoice_;  // a port used for this run without being stored
};

}  // namespace dalvo
