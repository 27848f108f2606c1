// Port choice, opening with its questions, the presence test and the link timer.
#include "device/link/DeviceLink.h"

#include <algorithm>

#include "device/line/SerialComm.h"
#include "device/acquisition/DeviceObserver.h"
#include "device/link/PortLog.h"
#include "device/protocol/Protocol.h"
#include "model/Language.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"

namespace dalvo {

namespace {

// Turns a port choice into a tested link. Start-up and menu picks meet in Choose, which connects
// through ConnectPort or ConnectDevice; both end in OpenAndTest, which opens the port, runs
// PresenceTest and begins the link check that tick then advances one step per call. Port numbers
// are looked up in menu_, so rebuildPortMenu has to run before a number can connect without a
// question. The choice lives in the settings file or, for this run only, in runChoice_, which
// takes precedence when the menu is rebuilt.
constexpr MessagePair kNotExist{
    "Выбранный COM-порт (%1) не существует.\nОбмен с регистратором невозможен.\nПродолжить выполнение?",
    "Choose COM-port (%1) not exist.\nLink with registrar is impossible.\nContinue?"};
constexpr MessagePair kInUse{
    "Выбранный COM-порт (%1) открыт другой программой.\nОбмен с регистратором невозможен.\nПродолжить выполнение?",
    "Choose COM-port (%1) in use.\nLink with registrar is impossible.\nContinue?"};
constexpr MessagePair kTurnedOff{"%1. Далво-2.5 не включен или неисправен.\nПродолжить выполнение?",
                                 "%1. Dalvo-2.5 turned off or Fail.\nContinue?"};

const QString kConfig = QStringLiteral("Config");
const QString kPortNumberKey = QStringLiteral("COMPortNumber");
const QString kPortDeviceKey = QStringLiteral("COMPortDevice");

constexpr int kCloseSettleMs = 500;
constexpr int kLineSettleMs = 5;
constexpr int kCtsLine = 1;

QString comLabel(int number) { return QStringLiteral("COM") + QString::number(number); }

}  // namespace

DeviceLink::DeviceLink(DeviceProtocol& protocol, Clock& clock, Prompter& prompter, DeviceObserver& observer,
                       PortLog& log, QString settingsFile, PortSource ports, SerialLineMaker probeLines)
    : protocol_(protocol), clock_(clock), prompter_(prompter), observer_(observer), log_(log),
      settingsFile_(std::move(settingsFile)), ports_(std::move(ports)), probeLines_(std::move(probeLines)) {}

void DeviceLink::rebuildPortMenu() {
  IniFile settings(settingsFile_);
  // A port used for this run hides the stored one, so a rebuild keeps the check mark on the port
  // in use.
  const int storedNumber = runChoice_ ? runChoice_->number : settings.readInteger(kConfig, kPortNumberKey, 0);
  const QString storedDevice =
      runChoice_ ? runChoice_->device : settings.readString(kConfig, kPortDeviceKey).trimmed();
  const QList<SystemPort> listed = ports_ ? ports_() : QList<SystemPort>{};
  SerialComm& comm = protocol_.Comm();
  // DiscoverPorts calls this only when it has no list to go by. Each candidate gets its own
  // short-lived SerialComm, which leaves the instrument's line alone.
  auto tryOpen = [&](const QString& device) {
    // The instrument's own open port would look busy; it is there.
    if (comm.Enabled() && comm.DeviceName() == device) return true;
    SerialComm probe(clock_, probeLines_);
    probe.SetDeviceName(device);
    try {
      probe.Open();
    } catch (const ECommError&) {
    }
    const bool opened = probe.Enabled();
    probe.Close();
    return opened;
  };
  // An empty list is passed as no list at all, which makes DiscoverPorts try the fixed device
  // names instead of finding zero ports.
  const QList<DiscoveredPort> found =
      DiscoverPorts(listed.isEmpty() ? std::nullopt : std::optional<QList<SystemPort>>(listed), tryOpen, log_);
  RebuildPortMenu(menu_, found, storedNumber, storedDevice);
  observer_.portMenuChanged(menu_);
}

ConnectOutcome DeviceLink::SelectStoredPort() {
  IniFile settings(settingsFile_);
  const QString device = settings.readString(kConfig, kPortDeviceKey).trimmed();
  if (!device.isEmpty()) return SelectDevice(device);
  // A missing key reads as 1 and passes the range check; a stored 0 is replaced by 1 and written
  // back before the port is tried.
  int number = settings.readInteger(kConfig, kPortNumberKey, 1);
  if (number < 1 || number > MaxPortNumber) {
    number = 1;
    settings.writeInteger(kConfig, kPortNumberKey, number);
  }
  return SelectPort(number);
}

void DeviceLink::ShowSelected(const QString& label) {
  observer_.statusReported(DeviceStatus::withText(StatusMessage::PortSelected, label));
  observer_.portMenuChanged(menu_);
}

ConnectOutcome DeviceLink::SelectStartPort(const QString& runPort, const QString& fallback) {
  if (!runPort.isEmpty()) return UsePort(runPort);
  IniFile settings(settingsFile_);
  // The number is read as a string because an integer default could not tell a missing key from a
  // stored number.
  const bool nothingStored = settings.readString(kConfig, kPortNumberKey).isEmpty() &&
                             settings.readString(kConfig, kPortDeviceKey).trimmed().isEmpty();
  if (!fallback.isEmpty() && nothingStored && !AnyAdapterListed()) return UsePort(fallback);
  return SelectStoredPort();
}

bool DeviceLink::AnyAdapterListed() const {
  if (!ports_) return false;
  const QList<SystemPort> listed = ports_();
  return std::any_of(listed.begin(), listed.end(), [](const SystemPort& p) { return p.hardwareId; });
}

ConnectOutcome DeviceLink::UsePort(const QString& port) {
  bool isNumber = false;
  // " 7 " becomes port number 7, while "COM7" does not parse and is taken as a device name.
  const int number = port.trimmed().toInt(&isNumber);
  return isNumber ? Choose(number, {}, false) : Choose(0, port.trimmed(), false);
}

ConnectOutcome DeviceLink::SelectPort(int number) { return Choose(number, {}, true); }

ConnectOutcome DeviceLink::SelectDevice(const QString& device) { return Choose(0, device, true); }

ConnectOutcome DeviceLink::Choose(int number, const QString& device, bool store) {
  const QString label = device.isEmpty() ? comLabel(number) : device;
  observer_.setPortText(label);
  const ConnectOutcome outcome = device.isEmpty() ? ConnectPort(number) : ConnectDevice(device);
  // Abort leaves the settings, runChoice_ and the check mark to the earlier choice. GaveUp goes
  // on, so a port without a working link is still remembered.
  if (outcome == ConnectOutcome::Abort) return outcome;
  if (store) {
    IniFile settings(settingsFile_);
    if (device.isEmpty()) {
      settings.writeInteger(kConfig, kPortNumberKey, number);
      // SelectStoredPort prefers a stored device to a number, so the device has to go or the new
      // number would have no effect at the next start. A number may stay beside a stored device.
      settings.deleteKey(kConfig, kPortDeviceKey);
    } else {
      settings.writeString(kConfig, kPortDeviceKey, device);
    }
    runChoice_.reset();
  } else {
    runChoice_ = RunChoice{number, device};
  }
  // Needed even after a Retry in ConnectPort rebuilt the menu, since that rebuild still checked
  // the earlier choice.
  CheckPortChoice(menu_, number, device);
  ShowSelected(label);
  return outcome;
}

ConnectOutcome DeviceLink::ConnectPort(int number) {
  protocol_.DropLink();
  for (;;) {
    if (const PortAction* action = menu_.visibleAction(number)) return OpenAndTest(action->device, comLabel(number));
    log_.LogLine(QStringLiteral("COM-port ") + QString::number(number) + QStringLiteral(" not opened"));
    switch (prompter_.ask(kNotExist.text().arg(comLabel(number)), PromptIcon::Question, PromptButtons::AbortRetryIgnore,
                          PromptButton::Retry)) {
      case PromptButton::Abort: return ConnectOutcome::Abort;
      case PromptButton::Retry:
        // The adapter may have been plugged in meanwhile.
        rebuildPortMenu();
        break;
      default: return ConnectOutcome::GaveUp;
    }
  }
}

ConnectOutcome DeviceLink::ConnectDevice(const QString& device) {
  protocol_.DropLink();
  return OpenAndTest(device, device);
}

bool DeviceLink::OpenPort(const QString& device) {
  SerialComm& comm = protocol_.Comm();
  comm.SetDeviceName(device);
  try {
    comm.Open();
  } catch (const ECommError&) {
    comm.Close();  // a device that refuses the line settings cannot carry the protocol
  }
  log_.LogLine(QStringLiteral("Try open ") + device);
  return comm.Enabled();
}

ConnectOutcome DeviceLink::OpenAndTest(const QString& device, const QString& label) {
  SerialComm& comm = protocol_.Comm();
  for (;;) {
    // Frees a port left open by an earlier connection, or by a presence test that ended in Ignore,
    // and waits 500 ms after each close before opening again.
    while (comm.Enabled()) {
      ClosePort();
      clock_.sleepMs(kCloseSettleMs);
    }
    if (!OpenPort(device)) {
      log_.LogLine(device + QStringLiteral(" is not opened!!!"));
      // The system's reason (missing, busy, or no permission and the group to join) goes with
      // the question.
      if (comm.LastOpenFailure().problem != LineProblem::None) {
        DeviceStatus reason = DeviceStatus::of(StatusMessage::PortOpenFailed);
        reason.failure = comm.LastOpenFailure();
        observer_.statusReported(reason);
      }
      // Only Missing selects the first text; every other open result asks with the in-use one.
      const MessagePair& text = comm.LastOpenResult() == OpenResult::Missing ? kNotExist : kInUse;
      switch (prompter_.ask(text.text().arg(label), PromptIcon::Question, PromptButtons::AbortRetryIgnore,
                            PromptButton::Retry)) {
        case PromptButton::Abort: return ConnectOutcome::Abort;
        case PromptButton::Retry: continue;
        default: return ConnectOutcome::GaveUp;
      }
    }
    for (;;) {
      if (PresenceTest(device)) {
        protocol_.BeginLinkCheck();
        return ConnectOutcome::Connected;
      }
      log_.LogLine(QStringLiteral("Detect CTS=1!!!"));
      switch (prompter_.ask(kTurnedOff.text().arg(label), PromptIcon::Question, PromptButtons::AbortRetryIgnore,
                            PromptButton::Retry)) {
        case PromptButton::Abort: return ConnectOutcome::Abort;
        // Goes round the inner loop only: the port stays open and just the presence test is
        // repeated, whereas Retry after a failed open starts the outer loop again.
        case PromptButton::Retry: continue;
        default: return ConnectOutcome::GaveUp;
      }
    }
  }
}

// Passes only when CTS follows RTS both ways: readings of 1 then 0 succeed, while 0 at the first
// or 1 at both fails. An ECommError also counts as a failed test and so leads to the same
// turned-off question.
bool DeviceLink::PresenceTest(const QString& device) {
  SerialComm& comm = protocol_.Comm();
  try {
    log_.LogLine(device + QStringLiteral(" is opened, set RTS=CTS=1"));
    comm.SetRTSState(true);
    protocol_.WaitPumping(kLineSettleMs);
    if (!comm.GetModemState(kCtsLine)) {
      log_.LogLine(QStringLiteral("Detect CTS=0!!!"));
      comm.SetRTSState(false);
      return false;
    }
    log_.LogLine(QStringLiteral("OK, detect CTS=1"));
    log_.LogLine(QStringLiteral("Set RTS=CTS=0"));
    comm.SetRTSState(false);
    protocol_.WaitPumping(kLineSettleMs);
    // A line that keeps CTS on whatever RTS does is not the instrument's loop.
    if (comm.GetModemState(kCtsLine)) return false;
    log_.LogLine(QStringLiteral("OK, detect CTS=0, device is connected"));
    return true;
  } catch (const ECommError&) {
    return false;  // the port went away during the test
  }
}

void DeviceLink::ClosePort() {
  SerialComm& comm = protocol_.Comm();
  if (comm.Enabled()) comm.Close();
  protocol_.DropLink();
}

// Does one step per call. A version step asks for another tick whatever state it leaves, and that
// tick acts on the new state. Only a parameter step that ends in Idle hands over; a tick that
// already finds Idle stops the timer, so the hand-over is not repeated.
LinkTick DeviceLink::tick() {
  if (protocol_.NoLink()) return LinkTick::Stop;
  switch (protocol_.State()) {
    case LinkState::ReadVersion:
      protocol_.ReadVersionStep();
      return LinkTick::Again;
    case LinkState::ReadParams:
      protocol_.ReadParamsStep();
      return protocol_.State() == LinkState::Idle ? LinkTick::HandOver : LinkTick::Again;
    default: return LinkTick::Stop;
  }
}

}  // namespace dalvo
