// dalvo-cli: the process store and the instrument from the command line.
#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <QDir>

#include "cli/CliCommand.h"
#include "cli/StopSignals.h"
#include "model/Language.h"
#include "model/WriteFailureText.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/RunScratch.h"

using namespace dalvo;
using namespace dalvo::cli;

namespace {

// Runs one command per process: main picks the kind of Qt application, takes the global options
// out of the arguments, fills the CliContext and hands the remaining arguments to the matching
// entry of commandTable. The kind of application depends on the command, so commandDrawsText scans
// the raw argv before any application object exists. A UsageError from main's own parsing or from
// the command ends in the same place, with the message and the usage text on stderr and ExitUsage
// as status.
QString usageText() {
  QString text = QStringLiteral(
      "Usage: dalvo-cli [--home DIR] [--lang rus|eng] COMMAND [ARGS]\n"
      "\n"
      "  --home DIR   program folder (Data/, Config/, Dalvo25.ini); default: the current folder\n"
      "               when it holds Dalvo25.ini, else the user's data folder (as the program)\n"
      "  --lang L     language of texts and messages; default: LangId of Dalvo25.ini\n"
      "\nCommands:\n");
  for (const CliCommand& c : commandTable()) text += QStringLiteral("  ") + c.usage + QLatin1Char('\n');
  text += QStringLiteral("\nExit status:\n");
  for (const ExitStatusMeaning& s : exitStatuses())
    text += QStringLiteral("  %1  %2\n").arg(s.code, 3).arg(QString::fromUtf8(s.meaning));
  return text;
}

// Qt's note about a missing XDG_RUNTIME_DIR is not the command's business; stderr carries only
// the command's own messages.
QtMessageHandler standardHandler = nullptr;
// Drops only warnings that start with "QStandardPaths:" and passes the rest to the handler that
// was installed before. The null test covers a message that arrives before main has stored that
// handler.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:"))) return;
  if (standardHandler) standardHandler(type, context, message);
}

}  // namespace

// Whether the command named on the command line draws text (fonts need a GUI application).
bool commandDrawsText(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    // Steps over the option's value, so in "--home check table" the word tested is "table", not
    // "check". A new global option that takes a value must be added here as well as in main. The
    // first other word decides, and an unknown one gives false.
    if (arg == "--home" || arg == "--lang") {
      ++i;
      continue;
    }
    for (const CliCommand& c : commandTable())
      if (c.name == QString::fromLocal8Bit(arg)) return c.drawsText;
    return false;
  }
  return false;
}

int main(int argc, char** argv) {
  InstallStopSignals();
  std::unique_ptr<QCoreApplication> application;
  if (commandDrawsText(argc, argv)) {
    // never opens a window
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietHandler);
    application = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  // Scratch folders of runs that were killed go now, whatever this run does.
  RemoveAbandonedRunFolders(QDir::tempPath());
  QStringList args = application->arguments().mid(1);
  CliContext ctx;
  try {
    // Help is answered before the folder and the language are read, so it does not depend on
    // either. The flag is found anywhere in args, so "check --help" also prints this general text.
    if (takeFlag(args, QStringLiteral("--help")) || takeFlag(args, QStringLiteral("-h"))) {
      ctx.out(usageText());
      return ExitOk;
    }
    // Global options are removed wherever they stand, even after the command name, which is why
    // this must happen before the first remaining argument is taken as the command.
    QString home = takeOption(args, QStringLiteral("--home"));
    const QString lang = takeOption(args, QStringLiteral("--lang")).toLower();
    ctx.paths = ProgramPaths(ProgramFolder(home));
    ctx.text = ReadTextContext(ctx.paths);
    // An empty string means no --lang was given, and the language read by ReadTextContext stays.
    // The value was lower-cased above, so "ENG" is accepted.
    if (!lang.isEmpty()) {
      if (lang != QLatin1String("rus") && lang != QLatin1String("eng")) throw UsageError{QStringLiteral("--lang takes rus or eng")};
      ctx.text.language = lang == QLatin1String("eng") ? LangEnglish : LangRussian;
      ctx.languageGiven = true;
    }
    // The instrument's status texts still follow the process-wide language.
    setLangId(ctx.text.language);
    SetIniWriteFailureHandler([&ctx](const WriteFailure& failure) {
      if (UserWarnedWrites().firstFor(failure)) ctx.err(WriteFailureMessage(failure) + QLatin1Char('\n'));
    });

    if (args.isEmpty()) throw UsageError{QStringLiteral("no command given")};
    // Taking the name out leaves the command with its own arguments only, as expectPositional
    // counts them.
    const QString name = args.takeFirst();
    for (CliCommand& c : commandTable())
      if (c.name == name) return c.run(ctx, args);
    throw UsageError{QStringLiteral("unknown command ") + name};
  } catch (const UsageError& e) {
    ctx.err(QStringLiteral("dalvo-cli: ") + e.message + QStringLiteral("\n\n") + usageText());
    return ExitUsage;
  }
}
