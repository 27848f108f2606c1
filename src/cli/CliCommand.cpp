// Shared plumbing of dalvo-cli commands: output, option parsing, process lookup.
#include "cli/CliCommand.h"

#include <QFileInfo>
#include <csignal>
#include <cstdio>

namespace dalvo::cli {

namespace {
// Gives the commands their output, their registration list and their argument helpers. Parsing
// works by consumption: takeFlag and takeOption remove what they recognise from args, so
// expectPositional has to come last, when only positional arguments should be left. Broken usage
// is thrown as UsageError instead of being returned.
void writeUtf8(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}
}  // namespace

void CliContext::out(const QString& text) const { writeUtf8(stdout, text); }
void CliContext::err(const QString& text) const { writeUtf8(stderr, text); }

int CliContext::fail(const QString& message) const {
  err(message + QLatin1Char('\n'));
  return ExitFailure;
}

const std::vector<ExitStatusMeaning>& exitStatuses() {
  static const std::vector<ExitStatusMeaning> statuses{
      {ExitOk, "success"},
      {ExitFailure, "failure (the message on stderr)"},
      {ExitUsage, "usage error"},
      {ExitLinesFound, "check found lines: a value reached a limit (or, with --errors, a sensor error)"},
      {128 + SIGINT, "SIGINT (Ctrl+C) stopped table, export, import, report, graph or check (old file kept)"},
      {128 + SIGTERM, "SIGTERM stopped table, export, import, report, graph or check (old file kept)"},
  };
  return statuses;
}

std::vector<CliCommand>& commandTable() {
  // A function-local static exists from the first call on, so registration objects in different
  // source files can add to it whatever order they are constructed in.
  static std::vector<CliCommand> table;
  return table;
}

QString takeOption(QStringList& args, const QString& name) {
  const qsizetype i = args.indexOf(name);
  if (i < 0) return {};
  if (i + 1 >= args.size()) throw UsageError{name + QStringLiteral(" needs a value")};
  const QString value = args.at(i + 1);
  // Removes the name and its value together: "--lang eng check" leaves "check". A second
  // occurrence of the option stays in args.
  args.remove(i, 2);
  return value;
}

bool takeFlag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

void expectPositional(const QStringList& args, int count) {
  for (const QString& a : args)
    if (a.startsWith(QLatin1String("--"))) throw UsageError{QStringLiteral("unknown option ") + a};
  if (args.size() != count) throw UsageError{QStringLiteral("wrong number of arguments")};
}

QString resolveProcess(const CliContext& ctx, const QString& process) {
  // "run.INI" and "old/run" count as paths, made absolute against the current folder, while
  // "200514_0930" becomes "200514_0930.ini" and is located by processFile.
  if (process.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) || process.contains(QLatin1Char('/')))
    return QFileInfo(process).absoluteFilePath();
  return ctx.paths.processFile(process + QStringLiteral(".ini"));
}

}  // namespace dalvo::cli
