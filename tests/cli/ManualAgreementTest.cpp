// dalvo-cli --help, its man page, the manual's command-line pages in both languages and the
// README name the same commands, every option and every exit status.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "support/CliRunner.h"

using namespace dalvo::test;

namespace {

// Reads from the source tree named at build time, so the test needs that tree when it runs. A file
// that cannot be opened is reported without ending the test.
QString sourceText(const char* relative) {
  QFile f(QStringLiteral(DALVO_SOURCE_DIR "/") + QLatin1String(relative));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
  return QString::fromUtf8(f.readAll());
}

// What the tool says of itself: the commands (first word of each usage), every option named
// anywhere in the usage, and the exit statuses.
struct Usage {
  QSet<QString> commands, options, statuses;
};

// The character before the dash may be neither a word character nor a dash. So "--home" is found
// once and whole, and the hyphen in "command-line" starts no option.
QSet<QString> optionsIn(const QString& text) {
  QSet<QString> out;
  static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
  for (auto it = option.globalMatch(text); it.hasNext();) out.insert(it.next().captured());
  return out;
}

QSet<QString> numbersIn(const QString& text) {
  QSet<QString> out;
  // The word boundaries take whole numbers only: "75" is found, while "2020" gives nothing rather
  // than "202".
  static const QRegularExpression number(QStringLiteral("\\b\\d{1,3}\\b"));
  for (auto it = number.globalMatch(text); it.hasNext();) out.insert(it.next().captured());
  return out;
}

Usage toolUsage() {
  const CliResult r = runCli({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  const QString help = QString::fromUtf8(r.out);
  Usage u;
  const qsizetype commands = help.indexOf(QLatin1String("\nCommands:\n"));
  const qsizetype statuses = help.indexOf(QLatin1String("\nExit status:\n"));
  EXPECT_TRUE(commands > 0 && statuses > commands) << help.toStdString();
  // Exactly two spaces of indent mark a command; a line indented deeper is a continuation and does
  // not match.
  static const QRegularExpression commandLine(QStringLiteral("^  ([a-z]+)\\b"), QRegularExpression::MultilineOption);
  for (auto it = commandLine.globalMatch(help.mid(commands, statuses - commands)); it.hasNext();)
    u.commands.insert(it.next().captured(1));
  // Everything before the exit statuses is searched, so general options listed outside the
  // commands count too.
  u.options = optionsIn(help.left(statuses));
  static const QRegularExpression statusLine(QStringLiteral("^ +(\\d+)  "), QRegularExpression::MultilineOption);
  for (auto it = statusLine.globalMatch(help.mid(statuses)); it.hasNext();) u.statuses.insert(it.next().captured(1));
  return u;
}

// A document cut into the parts the comparison reads, as plain text.
struct Document {
  const char* name;
  QSet<QString> commands;
  QString text;      // everything, for the options
  QString statuses;  // the exit status section
};

// Returns the text from the start of `from` up to, but without, `to`, or to the end if `to` does
// not follow. The search for `to` begins after `from`, so ".SH EXIT STATUS" is not closed by its
// own ".SH ".
QString between(const QString& text, const QString& from, const QString& to) {
  const qsizetype start = text.indexOf(from);
  EXPECT_GE(start, 0) << from.toStdString();
  const qsizetype end = text.indexOf(to, start + from.size());
  return text.mid(start, end < 0 ? -1 : end - start);
}

Document manPage() {
  QString roff = sourceText("dist/man/dalvo-cli.1");
  // Both clean-ups are needed by optionsIn: with its dashes still escaped, "--home" would be read
  // as "-home", and the letter of a font escape such as \fB right before the dashes would hide the
  // option altogether.
  roff.replace(QLatin1String("\\-"), QLatin1String("-"));
  roff.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
  Document d{"man page", {}, roff, between(roff, QStringLiteral(".SH EXIT STATUS"), QStringLiteral(".SH "))};
  // Each command is the first word of the line after a .TP of the COMMANDS section.
  static const QRegularExpression entry(QStringLiteral("\\.TP\\n\\.BI? \"?([a-z]+)\\b"));
  for (auto it = entry.globalMatch(between(roff, QStringLiteral(".SH COMMANDS"), QStringLiteral(".SH "))); it.hasNext();)
    d.commands.insert(it.next().captured(1));
  return d;
}

Document manualPage(const char* name, const char* path) {
  QString html = sourceText(path);
  Document d{name, {}, html, between(html, QStringLiteral("id=\"exit-status\""), QStringLiteral("</table>"))};
  // Tags become spaces instead of vanishing, or neighbouring cells holding 3 and 75 would run
  // together as 375.
  d.statuses.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
  static const QRegularExpression row(QStringLiteral("<tr><td>([a-z]+)\\b"));
  for (auto it = row.globalMatch(between(html, QStringLiteral("id=\"commands\""), QStringLiteral("</table>"))); it.hasNext();)
    d.commands.insert(it.next().captured(1));
  return d;
}

Document readme() {
  // Limits the search to the tool's own section, so options and numbers elsewhere in the README
  // cannot stand in for missing ones.
  const QString text = between(sourceText("README.md"), QStringLiteral("## dalvo-cli"), QStringLiteral("\n## "));
  Document d{"README", {}, text, between(text, QStringLiteral("Exit status ("), QStringLiteral("\n\n`man"))};
  static const QRegularExpression usageLine(QStringLiteral("^  ([a-z]+) "), QRegularExpression::MultilineOption);
  for (auto it = usageLine.globalMatch(between(text, QStringLiteral("```"), QStringLiteral("```\n"))); it.hasNext();)
    d.commands.insert(it.next().captured(1));
  return d;
}

TEST(ManualAgreement, EveryCommandOptionAndExitStatusIsInEveryDocument) {
  const Usage usage = toolUsage();
  // Guards against a help text that was parsed into nothing: with empty sets the loops below would
  // pass without comparing anything. A few known names prove that each part was found.
  ASSERT_TRUE(usage.commands.contains(QStringLiteral("check")) && usage.commands.contains(QStringLiteral("graph")));
  ASSERT_TRUE(usage.options.contains(QStringLiteral("--alarms")) && usage.options.contains(QStringLiteral("--follow")));
  ASSERT_TRUE(usage.statuses.contains(QStringLiteral("3")));
  const Document documents[] = {manPage(), manualPage("manual (en)", "help/en/command-line.html"),
                                manualPage("manual (ru)", "help/ru/command-line.html"), readme()};
  for (const Document& d : documents) {
    SCOPED_TRACE(d.name);
    // Commands must agree in both directions, so a document may not list one the tool lacks.
    // Options and statuses are checked one way only, because a document may mention others or
    // contain unrelated numbers.
    EXPECT_EQ(d.commands, usage.commands);
    const QSet<QString> options = optionsIn(d.text);
    for (const QString& o : usage.options) EXPECT_TRUE(options.contains(o)) << o.toStdString();
    const QSet<QString> statuses = numbersIn(d.statuses);
    for (const QString& s : usage.statuses) EXPECT_TRUE(statuses.contains(s)) << "exit status " << s.toStdString();
  }
}

}  // namespace
