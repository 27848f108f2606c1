// dalvo-cli check: the limit check of a stored process without a window, its lines on stdout
// exactly as the alarm window shows them; and the live check's output of download --alarms.
#include <QFileInfo>

#include "alarms/LimitsFile.h"
#include "alarms/StoredProcessCheck.h"
#include "cli/LiveAlarmOutput.h"
#include "cli/StopSignals.h"
#include "device/acquisition/Acquisition.h"
#include "model/Language.h"

namespace dalvo::cli {

namespace {

// Turns the limit checks into terminal output, with alarm lines on stdout and remarks about the
// outcome on stderr, so a pipe receives lines only. runCheck is reached through the command table,
// where checkCommand places it during static initialization, and it maps the outcome of a stored
// check to an exit status. LiveAlarmPrinter instead hooks into an Acquisition and prints while
// samples arrive. Both read their limits from the same alarm file path.
const MessagePair kNotFound{"Процесс не найден: ", "Process not found: "};

int runCheck(CliContext& ctx, QStringList args) {
  // The flag has to leave args before the count is tested, because expectPositional rejects
  // whatever still starts with "--".
  const bool errors = takeFlag(args, QStringLiteral("--errors"));
  expectPositional(args, 1);
  const QString iniPath = resolveProcess(ctx, args.at(0));
  if (!QFileInfo::exists(iniPath)) return ctx.fail(ctx.text.text(kNotFound) + iniPath);
  const int lang = ctx.text.language;
  const StoredCheckResult result = CheckStoredProcess(iniPath, LimitsFile(ctx.paths.alarmFile()), errors, ctx.text,
                                                      [](qint64, qint64) { return keepGoing(); });
  // Returning here, before the lines are joined and written, keeps a cancelled check from printing
  // a partial list.
  if (result.outcome == StoredCheckOutcome::Cancelled) return stoppedBySignal(ctx);
  QString lines;
  for (const QString& line : result.lines) lines += line + QLatin1Char('\n');
  ctx.out(lines);
  if (const QString note = StoredCheckShortFileNote(result, lang); !note.isEmpty()) ctx.err(note + QLatin1Char('\n'));
  // The failing outcomes break out to the shared fail() below; Cancelled has already returned
  // above and is listed to keep the switch complete.
  switch (result.outcome) {
    case StoredCheckOutcome::Found:
      ctx.err(StoredCheckStatus(result, lang) + QLatin1Char('\n'));
      return ExitLinesFound;
    case StoredCheckOutcome::NothingFound:
      ctx.err(StoredCheckMessage(result, lang) + QLatin1Char('\n'));
      return ExitOk;
    case StoredCheckOutcome::NoData:
    case StoredCheckOutcome::SampleFileUnreadable:
    case StoredCheckOutcome::NoLimits:
    case StoredCheckOutcome::Cancelled: break;
  }
  return ctx.fail(StoredCheckMessage(result, lang));
}

const CommandRegistration checkCommand{
    {QStringLiteral("check"),
     QStringLiteral("check PROCESS [--errors]\n"
                    "                   the limit check of a stored process: the alarm lines on stdout, the outcome\n"
                    "                   on stderr; --errors adds sensor-error lines. Exit 0: no value beyond a limit,\n"
                    "                   3: lines found, 1: no data, no limits set or an unreadable file"),
     runCheck}};

}  // namespace

LiveAlarmPrinter::LiveAlarmPrinter(const CliContext& ctx, Acquisition& acquisition)
    : ctx_(ctx), acquisition_(acquisition), check_(ctx.paths.alarmFile()) {
  // The hook captures this, so the printer must stay at one address, and the acquisition must
  // outlive it because the destructor clears the hook through the stored reference.
  acquisition_.SetSampleHook([this](const quint8* sample, int index) { print(sample, index); });
}

LiveAlarmPrinter::~LiveAlarmPrinter() { acquisition_.SetSampleHook({}); }

void LiveAlarmPrinter::print(const quint8* sample, int index) {
  if (!check_.limits().liveCheckEnabled()) return;
  const SampleAlarms alarms =
      check_.check(acquisition_.CurrentHeader(), acquisition_.LiveTypeTable(), sample, index, ctx_.text);
  QString text;
  for (const QString& line : alarms.lines) text += line + QLatin1Char('\n');
  if (!text.isEmpty()) ctx_.out(text);
}

}  // namespace dalvo::cli
