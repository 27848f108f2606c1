// Choosing the instrument's port and checking that the instrument is there: the port menu, the
// opening of the port with its three questions, the presence test that loops RTS back to CTS,
// and the link timer's steps that read the firmware version and then the parameters.
#pragma once
#include <QString>
#include <functional>

#include "device/Comm.h"
#include "device/PortMenu.h"

namespace dalvo {

class Clock;
class DeviceObserver;
class DeviceProtocol;
class PortLog;
class Prompter;
class StatusSink;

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

inline constexpr int LinkTimerIntervalMs = 100;

class DeviceLink {
 public:
  using PortSource = std::function<QList<SystemPort>()>;

  // `settingsFile` holds Config/COMPortNumber and Config/COMPortDevice. `ports` lists the
  // machine's serial ports (Qt's list unless a test gives another); `probeLines` makes the
  // lines that ports are tried with when the system lists none (the real backends by default).
  DeviceLink(DeviceProtocol& protocol, Clock& clock, Prompter& prompter, StatusSink& status,
             DeviceObserver& observer, PortLog& log, QString settingsFile, PortSource ports = ListSystemPorts,
             SerialLineMaker probeLines = {});

  const PortMenuState& Menu() const { return menu_; }

  // itmCOMportClick: discovers the ports and rebuilds the menu with the stored choice checked.
  void itmCOMportClick();
  // Start-up: the device of Config/COMPortDevice when set, otherwise Config/COMPortNumber
  // (1 when missing or outside 1 ... 99, written back).
  ConnectOutcome SelectStoredPort();
  // The user picked port `number`, or a device by name (the simulator, or an address). The
  // choice is stored; a number removes a stored device name.
  ConnectOutcome SelectPort(int number);
  ConnectOutcome SelectDevice(const QString& device);

  // Opens the port of `number` (looked up among the menu's ports) or the device `device`, and
  // tests for the instrument. Each failure asks Abort / Retry / Ignore.
  ConnectOutcome ConnectPort(int number);
  ConnectOutcome ConnectDevice(const QString& device);
  bool ReopenPort();
  void ClosePort();

  LinkTick LinkTimerTimer();

 private:
  ConnectOutcome OpenAndTest(const QString& device, const QString& label);
  bool PresenceTest(const QString& device);
  bool OpenPort(const QString& device);
  void ShowSelected(const QString& label);

  DeviceProtocol& protocol_;
  Clock& clock_;
  Prompter& prompter_;
  StatusSink& status_;
  DeviceObserver& observer_;
  PortLog& log_;
  QString settingsFile_;
  PortSource ports_;
  SerialLineMaker probeLines_;
  PortMenuState menu_;
};

}  // namespace dalvo
