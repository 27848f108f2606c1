// dalvo-cli download and flash: connect to the instrument (presence test, version,
// parameters), then one acquisition pass, or follow the recording minute by minute, or dump
// the flash memory. Status messages go to stderr as the history window shows them.
#include <QDir>
#include <optional>

#include "cli/InstrumentSession.h"
#include "cli/LiveAlarmOutput.h"

namespace dalvo::cli {

namespace {

constexpr int kWaitSliceMs = 100;

bool passSucceeded(PassOutcome outcome) {
  return outcome == PassOutcome::Completed || outcome == PassOutcome::NothingNew;
}

int runDownload(CliContext& ctx, QStringList args) {
  const QString port = takePort(args);
  const bool full = takeFlag(args, QStringLiteral("--full"));
  const bool follow = takeFlag(args, QStringLiteral("--follow"));
  const bool alarms = takeFlag(args, QStringLiteral("--alarms"));
  expectPositional(args, 0);
  QDir().mkpath(ctx.paths.dataDir());

  InstrumentSession s(ctx);
  if (!s.connect(ctx, port)) return ExitFailure;
  Acquisition& acquisition = s.core.acquisition;
  // Each pass that reads processes holds the store's lock for its own length only, so that
  // between passes other programs may store, delete and comment.
  acquisition.SetStoreWait(ctx.waitSeconds * 1000);
  std::optional<LiveAlarmPrinter> liveAlarms;
  if (alarms) liveAlarms.emplace(ctx, acquisition);
  if (full && !acquisition.retryRead()) return ExitFailure;
  int interval = acquisition.tick();
  if (!follow) {
    if (acquisition.LastOutcome() == PassOutcome::StoreBusy) return ExitStoreInUse;
    return passSucceeded(acquisition.LastOutcome()) ? ExitOk : ExitFailure;
  }
  // Following: a pass a minute until a stop signal, going on after a lost link or a store
  // another program holds, as the program does. A signal between passes ends the command
  // normally; one that cancels a pass ends it with failure.
  for (;;) {
    if (stopRequested()) return acquisition.LastOutcome() == PassOutcome::Cancelled ? ExitFailure : ExitOk;
    for (int waited = 0; waited < interval; waited += kWaitSliceMs) {
      if (stopRequested()) return ExitOk;
      s.clock.sleepMs(std::min(kWaitSliceMs, interval - waited));
    }
    if (stopRequested()) return ExitOk;
    interval = acquisition.tick();
  }
}

int runFlash(CliContext& ctx, QStringList args) {
  const QString port = takePort(args);
  expectPositional(args, 0);
  InstrumentSession s(ctx);
  if (!s.connect(ctx, port) || !s.core.acquisition.flashRead()) return ExitFailure;
  s.core.acquisition.tick();
  return s.core.acquisition.LastOutcome() == PassOutcome::Completed ? ExitOk : ExitFailure;
}

const CommandRegistration downloadCommand{
    {QStringLiteral("download"),
     QStringLiteral("download --port PORT [--full] [--follow] [--alarms]\n"
                    "                   every process not yet stored into DIR/Data; --full reads all again,\n"
                    "                   --follow keeps reading new samples once a minute until SIGINT/SIGTERM,\n"
                    "                   --alarms prints the live limit check's lines of each new sample (switched\n"
                    "                   by Enable and ErrorEnable of Config/Alarm.ini)"),
     runDownload}};
const CommandRegistration flashCommand{
    {QStringLiteral("flash"),
     QStringLiteral("flash --port PORT the instrument's whole flash memory into DIR/Flash.bin\n"
                    "                   PORT: a serial device, rfc2217://HOST:PORT, sim[:SCENARIO] or a port number"),
     runFlash}};

}  // namespace
}  // namespace dalvo::cli
