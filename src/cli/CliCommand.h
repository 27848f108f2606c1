// The command table of dalvo-cli: each command file registers itself with a static object.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "model/ProgramPaths.h"
#include "model/TextContext.h"

namespace dalvo::cli {

enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitUsage = 2, ExitLinesFound = 3 };

// Every exit status with what it means, in the order --help lists them; the man page, the
// manual and the README say the same.
struct ExitStatusMeaning {
  int code;
  const char* meaning;
};
const std::vector<ExitStatusMeaning>& exitStatuses();

struct CliContext {
  ProgramPaths paths;
  // The run's language (--lang, else the stored one), the folder's units and sensor names.
  TextContext text;
  bool languageGiven = false;
  // Writes UTF-8 to stdout / stderr exactly as given (no line-end translation).
  void out(const QString& text) const;
  void err(const QString& text) const;
  // A failure message in the selected language on stderr, followed by a line end.
  int fail(const QString& message) const;
};

// Thrown by argument parsers for a usage error (exit 2).
struct UsageError {
  QString message;
};

struct CliCommand {
  QString name;
  QString usage;  // one or more lines, without the program name
  std::function<int(CliContext&, QStringList)> run;
  bool drawsText = false;  // draws pictures with text: runs under a GUI application (no window)
};

std::vector<CliCommand>& commandTable();

struct CommandRegistration {
  explicit CommandRegistration(CliCommand command) { commandTable().push_back(std::move(command)); }
};

// Takes the value of `--name VALUE` out of `args`; empty when absent. UsageError without value.
QString takeOption(QStringList& args, const QString& name);
bool takeFlag(QStringList& args, const QString& name);
// Exactly `count` positional arguments must remain; anything starting with "--" is a usage error.
void expectPositional(const QStringList& args, int count);

// The parameter file of PROCESS: a base name in Data/ ("200514_0930") or a path to a .ini.
QString resolveProcess(const CliContext& ctx, const QString& process);

}  // namespace dalvo::cli
