// dalvo-cli list and table: the process list and a process's table as the program shows them.
#include <QFileInfo>

#include "cli/CliCommand.h"
#include "cli/StopSignals.h"
#include "desktop/ClipboardText.h"
#include "model/Language.h"
#include "store/ProcessList.h"
#include "store/ProcessTable.h"
#include "store/ShortSampleFile.h"

namespace dalvo::cli {

namespace {

const MessagePair kNotFound{"Процесс не найден: ", "Process not found: "};
const MessagePair kCantRead{"Не удается прочитать файл данных ", "Can't read data file "};

int runList(CliContext& ctx, QStringList args) {
  expectPositional(args, 0);
  const ProcessListing listing = BuildProcessList(ctx.paths.dataDir(), ctx.text);
  QString text;
  // The base name first: the name every other command takes.
  for (qsizetype i = 0; i < listing.lines.size(); ++i)
    text += QFileInfo(listing.fileNames.at(i)).completeBaseName() + QLatin1Char('\t') + listing.lines.at(i) + QLatin1Char('\n');
  ctx.out(text);
  return ExitOk;
}

int runTable(CliContext& ctx, QStringList args) {
  expectPositional(args, 1);
  const QString iniPath = resolveProcess(ctx, args.at(0));
  if (!QFileInfo::exists(iniPath)) return ctx.fail(ctx.text.text(kNotFound) + iniPath);
  ProcessTable table(ctx.text);
  if (table.load(iniPath) != ProcessTable::LoadResult::Ok)
    return ctx.fail(ctx.text.text(kCantRead) + SampleFilePath(iniPath));
  if (const QString note = ShortSampleFileNote(table.process(), ctx.text.language); !note.isEmpty())
    ctx.err(note + QLatin1Char('\n'));
  // Printed as "copy table" builds it, a block of rows at a time.
  const bool complete = WriteClipboardText(
      table, ClipboardCopyKind::Table, {}, [&ctx](const QString& part) { ctx.out(part); },
      [](int) { return keepGoing(); });
  return complete ? ExitOk : stoppedBySignal(ctx);
}

const CommandRegistration listCommand{{QStringLiteral("list"), QStringLiteral("list             the stored processes, one per line: base name, TAB, time span"), runList}};
const CommandRegistration tableCommand{{QStringLiteral("table"),
                                        QStringLiteral("table PROCESS    the table of a process (base name in Data/ or path "
                                                       "to its .ini), tab-separated, CR LF lines"),
                                        runTable}};

}  // namespace
}  // namespace dalvo::cli
