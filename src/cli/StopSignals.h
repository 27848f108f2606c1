// SIGINT and SIGTERM in dalvo-cli: from the start they are noted instead of ending the program
// at once, so a command stops where it leaves no temporary behind and the old target as it was.
// Long commands ask `keepGoing` through the same progress callbacks the windows' cancel buttons
// answer; the instrument's protocol is told directly, as it may be waiting on the line.
#pragma once
#include <QString>

namespace dalvo {
class DeviceProtocol;
}

namespace dalvo::cli {

struct CliContext;

void InstallStopSignals();
// True once SIGINT or SIGTERM arrived.
bool stopRequested();
// False once a stop signal arrived: the answer a progress callback gives.
inline bool keepGoing() { return !stopRequested(); }
// The exit status of a command a signal stopped: 128 + the signal's number (130 for SIGINT,
// 143 for SIGTERM), as a shell reports a program the signal ended.
int stoppedExitStatus();
// Says on stderr that the command stopped (and that `keptFile`, when given, was left as it was)
// and returns stoppedExitStatus().
int stoppedBySignal(const CliContext& ctx, const QString& keptFile = {});

// Binds the stop signals to `protocol` while it lives: a signal sets its stop.
class StopSignals {
 public:
  explicit StopSignals(DeviceProtocol& protocol);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
};

}  // namespace dalvo::cli
