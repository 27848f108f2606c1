// One connection to the instrument for the length of a dalvo-cli command: the port (a device,
// rfc2217://HOST:PORT, sim[:SCENARIO] or a port number), presence test, firmware version and
// parameters; status on stderr, questions answered with the button that stops, and SIGINT or
// SIGTERM cancelling the running transaction.
#pragma once
#include <QString>
#include <QStringList>
#include <mutex>

#include "cli/CliCommand.h"
#include "cli/StopSignals.h"
#include "device/acquisition/DeviceCore.h"
#include "device/acquisition/DeviceObserver.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"

namespace dalvo::cli {

// The status messages of the device road on stderr, as "hh:mm:ss: text" lines in the
// selected language; nothing else it reports has a place on the command line.
class StderrStatus final : public SilentDeviceObserver {
 public:
  StderrStatus(const CliContext& ctx, Clock& clock) : ctx_(ctx), clock_(clock) {}
  void statusReported(const DeviceStatus& status) override;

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
  PromptButton ask(const Prompt& prompt) override;
  using Prompter::ask;

 private:
  const CliContext& ctx_;
};

// The --port option, required.
QString takePort(QStringList& args);

struct InstrumentSession {
  explicit InstrumentSession(CliContext& ctx);

  // Opens PORT and runs the link check until the parameters are accepted; a failure is
  // reported on stderr.
  bool connect(const CliContext& ctx, const QString& port);

  SystemClock clock;
  StderrStatus status;
  StoppingPrompter prompter;
  DeviceCore core;
  StopSignals stopSignals;
};

}  // namespace dalvo::cli
