// dalvo-cli: the process store and the instrument from the command line.
#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <QDir>

#include "cli/CliCommand.h"
#include "model/Language.h"
#include "model/Measurement.h"
#include "model/UnitSettingsFile.h"
#include "platform/IniFile.h"

using namespace dalvo;
using namespace dalvo::cli;

namespace {

QString usageText() {
  QString text = QStringLiteral(
      "Usage: dalvo-cli [--home DIR] [--lang rus|eng] COMMAND [ARGS]\n"
      "\n"
      "  --home DIR   program folder (Data/, Config/, Dalvo25.ini); default: current folder\n"
      "  --lang L     language of texts and messages; default: LangId of Dalvo25.ini\n"
      "\nCommands:\n");
  for (const CliCommand& c : commandTable()) text += QStringLiteral("  ") + c.usage + QLatin1Char('\n');
  text += QStringLiteral("\nExit status: 0 success, 1 failure, 2 usage error.\n");
  return text;
}

// The command word: the first argument that is neither an option nor an option's value.
QString commandWord(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QLatin1String("--home") || a == QLatin1String("--lang")) ++i;
    else if (!a.startsWith(QLatin1Char('-'))) return a;
  }
  return {};
}

// Qt's note about a missing XDG_RUNTIME_DIR is not the command's business; stderr carries only
// the command's own messages.
QtMessageHandler standardHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:"))) return;
  if (standardHandler) standardHandler(type, context, message);
}

// Reports lay out text in fonts, which needs a GUI application (offscreen: no display is
// used); every other command runs on the core alone.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
  if (commandWord(argc, argv) != QLatin1String("report")) return std::make_unique<QCoreApplication>(argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  standardHandler = qInstallMessageHandler(quietHandler);
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
  QStringList args = app->arguments().mid(1);
  CliContext ctx;
  try {
    if (takeFlag(args, QStringLiteral("--help")) || takeFlag(args, QStringLiteral("-h"))) {
      ctx.out(usageText());
      return ExitOk;
    }
    QString home = takeOption(args, QStringLiteral("--home"));
    const QString lang = takeOption(args, QStringLiteral("--lang")).toLower();
    ctx.paths = ProgramPaths(QDir(home.isEmpty() ? QDir::currentPath() : home).absolutePath());
    if (!lang.isEmpty()) {
      if (lang != QLatin1String("rus") && lang != QLatin1String("eng")) throw UsageError{QStringLiteral("--lang takes rus or eng")};
      setLangId(lang == QLatin1String("eng") ? LangEnglish : LangRussian);
      ctx.languageGiven = true;
    } else {
      const QString stored = IniFile(ctx.paths.settingsFile()).readString(QStringLiteral("Config"), QStringLiteral("LangId"));
      setLangId(stored == QLatin1String("Eng") ? LangEnglish : LangRussian);
    }
    setUnitSettings(ReadUnitSettings(ctx.paths.dimensionsFile()));
    setAliasFilePath(ctx.paths.aliasFile());

    if (args.isEmpty()) throw UsageError{QStringLiteral("no command given")};
    const QString name = args.takeFirst();
    for (CliCommand& c : commandTable())
      if (c.name == name) return c.run(ctx, args);
    throw UsageError{QStringLiteral("unknown command ") + name};
  } catch (const UsageError& e) {
    ctx.err(QStringLiteral("dalvo-cli: ") + e.message + QStringLiteral("\n\n") + usageText());
    return ExitUsage;
  }
}
