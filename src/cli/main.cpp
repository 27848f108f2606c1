// dalvo-cli: the process store and the instrument from the command line.
#include <QCoreApplication>
#include <QDir>

#include "cli/CliCommand.h"
#include "model/Language.h"
#include "model/Measurement.h"
#include "model/UnitSettingsFile.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

using namespace dalvo;
using namespace dalvo::cli;

namespace {

// Turns a command line into one command run. The global options are taken out of the argument list
// first, and the program folder they lead to supplies the language, units and alias file before a
// command starts. The first word left picks the command, which gets the remaining words. A
// UsageError from main or from a command's own argument checks ends in the same handler.
QString usageText() {
  QString text = QStringLiteral(
      "Usage: dalvo-cli [--home DIR] [--lang rus|eng] COMMAND [ARGS]\n"
      "\n"
      "  --home DIR   program folder (Data/, Config/, Dalvo25.ini); default: the current folder\n"
      "               when it holds Dalvo25.ini, else the user's data folder (as the program)\n"
      "  --lang L     language of texts and messages; default: LangId of Dalvo25.ini\n"
      "\nCommands:\n");
  for (const CliCommand& c : commandTable()) text += QStringLiteral("  ") + c.usage + QLatin1Char('\n');
  text += QStringLiteral("\nExit status: 0 success, 1 failure, 2 usage error.\n");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  CliContext ctx;
  try {
    // Asked before the other options are read, so help is printed even when --lang is wrong or no
    // command follows.
    if (takeFlag(args, QStringLiteral("--help")) || takeFlag(args, QStringLiteral("-h"))) {
      ctx.out(usageText());
      return ExitOk;
    }
    QString home = takeOption(args, QStringLiteral("--home"));
    const QString lang = takeOption(args, QStringLiteral("--lang")).toLower();
    ctx.paths = ProgramPaths(ProgramFolder(home));
    if (!lang.isEmpty()) {
      if (lang != QLatin1String("rus") && lang != QLatin1String("eng")) throw UsageError{QStringLiteral("--lang takes rus or eng")};
      setLangId(lang == QLatin1String("eng") ? LangEnglish : LangRussian);
      ctx.languageGiven = true;
    } else {
      const QString stored = IniFile(ctx.paths.settingsFile()).readString(QStringLiteral("Config"), QStringLiteral("LangId"));
      // The stored value must be exactly "Eng" to give English, and any other text gives Russian.
      // The --lang value is lowercased instead, so "ENG" is accepted there.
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
