// dalvo-cli report: a report of a stored process written to a file, built as the program's
// print menu builds it (Config/Reports.ini), or from a title, comment and columns given here.
#include <QFileInfo>
#include <QRegularExpression>

#include "cli/CliCommand.h"
#include "cli/StopSignals.h"
#include "store/ProcessStore.h"
#include "store/ProcessTable.h"
#include "store/ShortSampleFile.h"
#include "platform/IniFile.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportExport.h"

namespace dalvo::cli {

namespace {

// Writes a report of one stored process to a file. runReport checks the options, puts a
// ReportDefinition together, loads the process into a table, looks up the wanted columns in it and
// hands the resulting data to ExportReport. The definition comes from the numbered report, from
// the options, or from both, in which case the options win.
const MessagePair kNotFound{"Процесс не найден: ", "Process not found: "};
const MessagePair kCantRead{"Не удается прочитать файл данных ", "Can't read data file "};

// A text of the wrong form leaves the adapter at 0, so the one range test refuses it together with
// numbers out of range such as "0:4". The sensor is typed from 1 but kept from 0: "12:3" gives
// {12, 2}.
ReportColumnChoice parseColumn(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):([1-8])$"));
  const auto m = form.match(text);
  const int adapter = m.hasMatch() ? m.captured(1).toInt() : 0;
  if (adapter < 1 || adapter > kAdapterCount)
    throw UsageError{QStringLiteral("--column takes MODULE:SENSOR (1..33:1..8), not ") + text};
  return {adapter, m.captured(2).toInt() - 1};
}

int runReport(CliContext& ctx, QStringList args) {
  const QString number = takeOption(args, QStringLiteral("--report"));
  const QString output = takeOption(args, QStringLiteral("-o"));
  const QString title = takeOption(args, QStringLiteral("--title"));
  // Has to be asked before takeOption removes the option: an empty comment given on purpose
  // replaces the stored one, while a missing option keeps it.
  const bool commentGiven = args.contains(QStringLiteral("--comment"));
  const QString comment = takeOption(args, QStringLiteral("--comment"));
  std::vector<ReportColumnChoice> columns;
  // Each pass takes one --column out of args, so the columns keep the order in which they were
  // typed; an empty result ends the loop.
  for (QString c = takeOption(args, QStringLiteral("--column")); !c.isEmpty(); c = takeOption(args, QStringLiteral("--column")))
    columns.push_back(parseColumn(c));
  expectPositional(args, 1);
  if (output.isEmpty()) throw UsageError{QStringLiteral("report needs -o FILE")};
  const std::optional<ReportFormat> format = ReportFormatOfPath(output);
  if (!format) throw UsageError{QStringLiteral("-o FILE must end in .pdf .xlsx .ods .odt .html .rtf .txt or .csv")};
  int n = 0;
  // Without --report n stays 0. A typed 0 is refused, so n == 0 below can only mean that no report
  // number was given.
  if (!number.isEmpty() && (!parseIntStrict(number, n) || n < 1 || n > kReportCount))
    throw UsageError{QStringLiteral("--report takes 1..20")};
  if (n == 0 && columns.empty()) throw UsageError{QStringLiteral("report needs --report N or --column MODULE:SENSOR")};

  const QString iniPath = resolveProcess(ctx, args.at(0));
  if (!QFileInfo::exists(iniPath)) return ctx.fail(ctx.text.text(kNotFound) + iniPath);

  ReportDefinition definition;
  // The numbered report is read first and the options are laid over it: "--report 3 --column 2:1"
  // keeps the title of report 3 but replaces its whole column list with one column. --comment can
  // switch the comment on, never off.
  if (n > 0) definition = ReadReportDefinition(IniFile(ctx.paths.reportsFile()), n);
  if (!title.isEmpty()) definition.title = title;
  if (!columns.empty()) definition.columns = columns;
  if (commentGiven) definition.addComment = true;

  auto table = std::make_shared<ProcessTable>(ctx.text);
  if (table->load(iniPath) != ProcessTable::LoadResult::Ok) return ctx.fail(ctx.text.text(kCantRead) + SampleFilePath(iniPath));
  const ReportColumns found = ResolveReportColumns(definition, *table);
  // Leaves before ExportReport is called when none of the wanted columns is found in this process.
  if (found.empty()) return ctx.fail(NoReportDataText());
  if (const QString note = ShortSampleFileNote(table->process(), ctx.text.language); !note.isEmpty())
    ctx.err(note + QLatin1Char('\n'));
  const ReportData data = MakeReportData(definition, found, table, commentGiven ? comment : ReadComment(iniPath));
  // The progress numbers are ignored; the callback only answers whether the export may go on.
  const ReportExportOutcome outcome = ExportReport(data, *format, output, [](int, int) { return keepGoing(); });
  // Printed before the status is looked at, so notes also appear for an export that was cancelled
  // or failed.
  for (const QString& note : ReportExportNotes(outcome, ctx.text.language)) ctx.err(note + QLatin1Char('\n'));
  if (outcome.status == ReportExportOutcome::Status::Cancelled) return stoppedBySignal(ctx, output);
  return outcome.written() ? ExitOk : ctx.fail(ReportExportFailureText(outcome));
}

const CommandRegistration reportCommand{
    {QStringLiteral("report"),
     QStringLiteral("report PROCESS (--report N | --column MODULE:SENSOR ...) -o FILE [--title T] [--comment C]\n"
                    "                   writes report N of Config/Reports.ini (or the columns given, repeatable)\n"
                    "                   of the process to FILE; the format follows its extension: .pdf .xlsx\n"
                    "                   .ods .odt .html .rtf .txt .csv"),
     runReport, true}};

}  // namespace
}  // namespace dalvo::cli
