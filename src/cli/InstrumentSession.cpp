// Connecting dalvo-cli to the instrument, shared by the commands that talk to it.
#include "cli/InstrumentSession.h"

#include "device/link/PortNumbering.h"
#include "device/status/DeviceStatusTexts.h"
#include "model/DateTime.h"
#include "model/Language.h"

namespace dalvo::cli {

namespace {

// Sets up the link to the instrument for a command. Constructing an InstrumentSession ties clock,
// status output, prompter, core and stop signals together; connect then finds the device, sets up
// the log, opens the link, checks it and starts the acquisition. A false result means a failure or
// a stop signal.
constexpr MessagePair kNoLink{"Нет связи с регистратором", "No link with the registrar"};
constexpr MessagePair kNoSuchPort{"Нет порта с номером ", "No port with number "};

// Version and parameters normally take well under a second; a line that stays silent this
// long has no instrument on it.
constexpr int kLinkGiveUpMs = 15000;

}  // namespace

void StderrStatus::statusReported(const DeviceStatus& status) {
  // Held for the whole line, so reports from different threads are written one after the other.
  std::lock_guard l(m_);
  ctx_.err(formatDateTime("hh:mm:ss", clock_.now()) + QStringLiteral(": ") + StatusText(status, ctx_.text.language) +
           QLatin1Char('\n'));
}

PromptButton StoppingPrompter::ask(const Prompt& prompt) {
  ctx_.err(prompt.text + QLatin1Char('\n'));
  return stoppingButton(prompt.buttons);
}

QString takePort(QStringList& args) {
  const QString port = takeOption(args, QStringLiteral("--port"));
  if (port.isEmpty()) throw UsageError{QStringLiteral("--port PORT is required")};
  return port;
}

// Members are built in the order of the header: core gets a clock, prompter and status that
// already exist, and stopSignals, destroyed first, lets go of the protocol before core ends.
InstrumentSession::InstrumentSession(CliContext& ctx)
    : status(ctx, clock), prompter(ctx), core(ctx.paths, clock, prompter, status), stopSignals(core.protocol) {}

bool InstrumentSession::connect(const CliContext& ctx, const QString& port) {
  QString device = port;
  bool isNumber = false;
  const int number = port.toInt(&isNumber);
  if (isNumber) {
    device = FixedPortDevice(number);
    if (device.isEmpty()) {
      ctx.fail(ctx.text.text(kNoSuchPort) + port);
      return false;
    }
  }
  core.SetUpLog();
  if (stopRequested()) return false;
  if (core.link.ConnectDevice(device) != ConnectOutcome::Connected || !core.RunLinkCheck(kLinkGiveUpMs)) {
    // A stop also makes the link check fail; blaming the link would then mislead.
    if (!stopRequested()) ctx.fail(ctx.text.text(kNoLink));
    return false;
  }
  if (stopRequested()) return false;
  core.acquisition.StartAfterLink();
  return true;
}

}  // namespace dalvo::cli
