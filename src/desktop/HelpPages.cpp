// Pages of the user manual by window.
#include "desktop/HelpPages.h"

#include <QDir>
#include <QFileInfo>

#include "model/Language.h"

namespace dalvo {

namespace {

// Finds the manual page of a window and the folder the manual lies in. Two tables hold the pages,
// one keyed by help context and one by object name, and the functions that list known windows read
// the same tables, so a new entry shows up in both. Page names are relative to a language folder,
// which HelpLanguageFolder names inside the folder from FindHelpFolder.
struct ContextPage {
  int context;
  const char* page;
};

// The part before "#" names a file in HelpPageFiles, so renaming a page means changing both.
const ContextPage kByContext[] = {
    {help::kMainWindow, "main-window.html"},
    {help::kThermalValues, "calculator.html"},
    {help::kGraphs, "graphs.html"},
    {help::kScreen, "screen-window.html"},
    {help::kLanguage, "main-window.html#language"},
    {help::kSensorNames, "names.html"},
    {help::kReportSettings, "reports.html#settings"},
};

struct NamePage {
  const char* objectName;
  const char* page;
};

// Windows that carry no help context of their own.
const NamePage kByName[] = {
    {"frmDimensions", "units.html"},
    {"frmBoundAlarm", "limits.html#settings"},
    {"frmAlarm", "limits.html"},
    {"frmStatus", "main-window.html#status"},
    {"frmReportPreview", "reports.html#print"},
    {"frmScaleTune", "graphs.html#scales"},
    {"frmPointStyleChoice", "graphs.html#several"},
};

}  // namespace

const QStringList& HelpPageFiles() {
  static const QStringList pages = {
      QStringLiteral("index.html"),          QStringLiteral("main-window.html"), QStringLiteral("table.html"),
      QStringLiteral("instrument.html"),     QStringLiteral("screen-window.html"), QStringLiteral("units.html"),
      QStringLiteral("names.html"),          QStringLiteral("graphs.html"),      QStringLiteral("limits.html"),
      QStringLiteral("reports.html"),        QStringLiteral("calculator.html"),  QStringLiteral("command-line.html"),
  };
  return pages;
}

QString HelpPageFor(int helpContext, const QString& objectName) {
  // A context without an entry, 0 included, falls through to the name table: 0 with "frmAlarm"
  // gives "limits.html".
  for (const ContextPage& c : kByContext)
    if (c.context == helpContext) return QString::fromLatin1(c.page);
  for (const NamePage& n : kByName)
    if (objectName == QLatin1String(n.objectName)) return QString::fromLatin1(n.page);
  return {};
}

QList<int> KnownHelpContexts() {
  QList<int> contexts;
  for (const ContextPage& c : kByContext) contexts << c.context;
  return contexts;
}

QStringList WindowsWithoutHelpContext() {
  QStringList names;
  for (const NamePage& n : kByName) names << QString::fromLatin1(n.objectName);
  return names;
}

QString HelpLanguageFolder(int lang) { return lang == LangEnglish ? QStringLiteral("en") : QStringLiteral("ru"); }

QString FindHelpFolder(const QStringList& candidates) {
  // A folder with only one language is passed over and the search goes on. cleanPath resolves the
  // ".." of the first candidate, so "/opt/bin/../share/dalvo/help" comes back as
  // "/opt/share/dalvo/help".
  for (const QString& folder : candidates)
    if (QFileInfo::exists(folder + QStringLiteral("/ru/index.html")) &&
        QFileInfo::exists(folder + QStringLiteral("/en/index.html")))
      return QDir::cleanPath(folder);
  return {};
}

QStringList HelpFolderCandidates(const QString& applicationDir) {
  // Order matters, since FindHelpFolder takes the first match.
  return {applicationDir + QStringLiteral("/../share/dalvo/help"), applicationDir + QStringLiteral("/help")};
}

}  // namespace dalvo
