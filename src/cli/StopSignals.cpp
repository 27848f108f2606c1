// The signal handler only sets atomics (and the protocol's stop, itself an atomic flag).
#include "cli/StopSignals.h"

#include <QDir>
#include <atomic>
#include <csignal>

#include "cli/CliCommand.h"
#include "device/protocol/Protocol.h"
#include "model/Language.h"

namespace dalvo::cli {

namespace {

constexpr MessagePair kStopped{"Остановлено сигналом", "Stopped by a signal"};
constexpr MessagePair kFileKept{"; файл %1 не изменен", "; %1 was left as it was"};

std::atomic<int> stopSignal{0};
std::atomic<DeviceProtocol*> runningProtocol{nullptr};

extern "C" void onStopSignal(int signal) {
  int none = 0;
  stopSignal.compare_exchange_strong(none, signal);
  if (DeviceProtocol* p = runningProtocol.load()) p->RequestStop();
}

}  // namespace

void InstallStopSignals() {
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
}

bool stopRequested() { return stopSignal.load() != 0; }

int stoppedExitStatus() { return 128 + (stopSignal.load() ? stopSignal.load() : SIGINT); }

int stoppedBySignal(const CliContext& ctx, const QString& keptFile) {
  QString text = ctx.text.text(kStopped);
  if (!keptFile.isEmpty()) text += ctx.text.text(kFileKept).arg(QDir::toNativeSeparators(keptFile));
  ctx.err(text + QLatin1Char('\n'));
  return stoppedExitStatus();
}

// A stop that came before (while connecting, or even before the session) ends it at once.
StopSignals::StopSignals(DeviceProtocol& protocol) {
  runningProtocol.store(&protocol);
  if (stopRequested()) protocol.RequestStop();
}

StopSignals::~StopSignals() { runningProtocol.store(nullptr); }

}  // namespace dalvo::cli
