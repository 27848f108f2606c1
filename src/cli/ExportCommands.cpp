// dalvo-cli export and import: one process as a ".dlv6" file and back into the store.
#include "cli/CliCommand.h"
#include "cli/StopSignals.h"
#include "store/ProcessExport.h"
#include "store/ProcessFile.h"
#include "store/ShortSampleFile.h"

namespace dalvo::cli {

namespace {

bool keepCopying(qint64, qint64) { return keepGoing(); }

int runExport(CliContext& ctx, QStringList args) {
  expectPositional(args, 2);
  const TransferResult r = ExportProcess(resolveProcess(ctx, args.at(0)), args.at(1), nullptr, keepCopying);
  if (r.failure == TransferFailure::Cancelled) return stoppedBySignal(ctx, args.at(1));
  return r.ok() ? ExitOk : ctx.fail(r.text(ctx.text.language));
}

int runImport(CliContext& ctx, QStringList args) {
  expectPositional(args, 1);
  const TransferResult r = ImportProcess(args.at(0), ctx.paths.dataDir(), nullptr, keepCopying);
  if (r.failure == TransferFailure::Cancelled) return stoppedBySignal(ctx);
  if (!r.ok()) return ctx.fail(r.text(ctx.text.language));
  ctx.out(r.baseName + QLatin1Char('\n'));
  // A process whose Point claims more than its sample file holds is stored as it came; say so.
  if (const QString note = ShortSampleFileNote(ProcessFile::read(r.paramsPath), ctx.text.language); !note.isEmpty())
    ctx.err(note + QLatin1Char('\n'));
  return ExitOk;
}

const CommandRegistration exportCommand{
    {QStringLiteral("export"),
     QStringLiteral("export PROCESS FILE\n"
                    "                   writes the process (base name in Data/ or path to its .ini) to FILE"),
     runExport}};
const CommandRegistration importCommand{
    {QStringLiteral("import"),
     QStringLiteral("import FILE      puts the process of a .dlv6 file into Data/ (replacing a stored one of the\n"
                    "                   same name) and prints its base name"),
     runImport}};

}  // namespace
}  // namespace dalvo::cli
