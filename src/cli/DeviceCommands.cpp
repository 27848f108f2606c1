// dalvo-cli download and flash: connect to the instrument (presence test, version,
// parameters), then one acquisition pass, or follow the recording minute by minute, or dump
// the flash memory. Status messages go to stderr as the history window shows them.
#include <QDir>
#include <atomic>
#include <csignal>
#include <mutex>

#include "cli/CliCommand.h"
#include "device/DeviceCore.h"
#include "device/DeviceObserver.h"
#include "model/DateTime.h"
#include "model/Language.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace dalvo::cli {

namespace {

constexpr MessagePair kNoLink{"Нет связи с регистратором", "No link with the registrar"};
constexpr MessagePair kNoSuchPort{"Нет порта с номером ", "No port with number "};

// Version and parameters normally take well under a second; a line that stays silent this
// long has no instrument on it.
constexpr int kLinkGiveUpMs = 15000;
constexpr int kWaitSliceMs = 100;

std::atomic<bool> stopRequested{false};
std::atomic<DeviceProtocol*> runningProtocol{nullptr};

extern "C" void onStopSignal(int) {
  stopRequested.store(true);
  if (DeviceProtocol* p = runningProtocol.load()) p->SetCancel(true);
}

// SIGINT and SIGTERM cancel the running pass at its next block, so no temporary is left.
class StopSignals {
 public:
  explicit StopSignals(DeviceProtocol& protocol) {
    stopRequested.store(false);
    runningProtocol.store(&protocol);
    oldInt_ = std::signal(SIGINT, onStopSignal);
    oldTerm_ = std::signal(SIGTERM, onStopSignal);
  }
  ~StopSignals() {
    std::signal(SIGINT, oldInt_);
    std::signal(SIGTERM, oldTerm_);
    runningProtocol.store(nullptr);
  }

 private:
  void (*oldInt_)(int) = SIG_DFL;
  void (*oldTerm_)(int) = SIG_DFL;
};

class StderrStatus final : public StatusSink {
 public:
  StderrStatus(const CliContext& ctx, Clock& clock) : ctx_(ctx), clock_(clock) {}
  void showStatus(const QString& text) override {
    std::lock_guard l(m_);
    ctx_.err(formatDateTime("hh:mm:ss", clock_.now()) + QStringLiteral(": ") + text + QLatin1Char('\n'));
  }

 private:
  const CliContext& ctx_;
  Clock& clock_;
  std::mutex m_;
};

// A message box the command line cannot show: its text is printed, and the answer is the one
// that stops (Cancel, Abort, No).
class StoppingPrompter final : public Prompter {
 public:
  explicit StoppingPrompter(const CliContext& ctx) : ctx_(ctx) {}
  PromptButton ask(const Prompt& prompt) override {
    ctx_.err(prompt.text + QLatin1Char('\n'));
    return stoppingButton(prompt.buttons);
  }
  using Prompter::ask;

 private:
  const CliContext& ctx_;
};

bool passSucceeded(PassOutcome outcome) {
  return outcome == PassOutcome::Completed || outcome == PassOutcome::NothingNew;
}

// One connection to the instrument for the length of a command.
struct Session {
  explicit Session(CliContext& ctx)
      : status(ctx, clock), prompter(ctx), core(ctx.paths, clock, prompter, status, observer), stopSignals(core.protocol) {}

  // PORT: a device, rfc2217://HOST:PORT, sim[:SCENARIO], or a port number of the menu's rule.
  bool connect(const CliContext& ctx, const QString& port) {
    QString device = port;
    bool isNumber = false;
    const int number = port.toInt(&isNumber);
    if (isNumber) {
      device = FixedPortDevice(number);
      if (device.isEmpty()) {
        ctx.fail(kNoSuchPort.text() + port);
        return false;
      }
    }
    core.SetUpLog();
    if (core.link.ConnectDevice(device) != ConnectOutcome::Connected || !core.RunLinkTimer(kLinkGiveUpMs)) {
      if (!stopRequested.load()) ctx.fail(kNoLink.text());
      return false;
    }
    core.acquisition.StartAfterLink();
    return true;
  }

  SystemClock clock;
  StderrStatus status;
  StoppingPrompter prompter;
  SilentDeviceObserver observer;  // no status bar, progress bar or menu here
  DeviceCore core;
  StopSignals stopSignals;
};

QString takePort(QStringList& args) {
  const QString port = takeOption(args, QStringLiteral("--port"));
  if (port.isEmpty()) throw UsageError{QStringLiteral("--port PORT is required")};
  return port;
}

int runDownload(CliContext& ctx, QStringList args) {
  const QString port = takePort(args);
  const bool full = takeFlag(args, QStringLiteral("--full"));
  const bool follow = takeFlag(args, QStringLiteral("--follow"));
  expectPositional(args, 0);
  QDir().mkpath(ctx.paths.dataDir());

  Session s(ctx);
  if (!s.connect(ctx, port)) return ExitFailure;
  Acquisition& acquisition = s.core.acquisition;
  if (full && !acquisition.ARetryRdExecute()) return ExitFailure;
  int interval = acquisition.MinutsTimerTimer();
  if (!follow) return passSucceeded(acquisition.LastOutcome()) ? ExitOk : ExitFailure;
  // Following: a pass a minute until a stop signal, going on after a lost link as the program
  // does. A signal between passes ends the command normally; one that cancels a pass ends it
  // with failure.
  for (;;) {
    if (stopRequested.load()) return acquisition.LastOutcome() == PassOutcome::Cancelled ? ExitFailure : ExitOk;
    for (int waited = 0; waited < interval; waited += kWaitSliceMs) {
      if (stopRequested.load()) return ExitOk;
      s.clock.sleepMs(std::min(kWaitSliceMs, interval - waited));
    }
    if (stopRequested.load()) return ExitOk;
    interval = acquisition.MinutsTimerTimer();
  }
}

int runFlash(CliContext& ctx, QStringList args) {
  const QString port = takePort(args);
  expectPositional(args, 0);
  Session s(ctx);
  if (!s.connect(ctx, port) || !s.core.acquisition.AFlashRdExecute()) return ExitFailure;
  s.core.acquisition.MinutsTimerTimer();
  return s.core.acquisition.LastOutcome() == PassOutcome::Completed ? ExitOk : ExitFailure;
}

const CommandRegistration downloadCommand{
    {QStringLiteral("download"),
     QStringLiteral("download --port PORT [--full] [--follow]\n"
                    "                   every process not yet stored into DIR/Data; --full reads all again,\n"
                    "                   --follow keeps reading new samples once a minute until SIGINT/SIGTERM"),
     runDownload}};
const CommandRegistration flashCommand{
    {QStringLiteral("flash"),
     QStringLiteral("flash --port PORT the instrument's whole flash memory into DIR/Flash.bin\n"
                    "                   PORT: a serial device, rfc2217://HOST:PORT, sim[:SCENARIO] or a port number"),
     runFlash}};

}  // namespace
}  // namespace dalvo::cli
