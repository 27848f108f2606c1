// The user manual: which page belongs to which window, and where the pages are. Pages are HTML
// files in one folder per language (ru/, en/) under the manual's folder.
#pragma once
#include <QString>
#include <QStringList>

namespace dalvo {

// Help context numbers the windows carry (property "helpContext").
namespace help {
inline constexpr int kMainWindow = 4;
inline constexpr int kThermalValues = 5;
inline constexpr int kGraphs = 6;
inline constexpr int kScreen = 74;
inline constexpr int kLanguage = 82;
inline constexpr int kSensorNames = 83;
inline constexpr int kReportSettings = 84;
}  // namespace help

// Every page of the manual, the contents first: file names without the language folder.
const QStringList& HelpPageFiles();

// The page of a window: by its help context when it has one (0: none), else by its object
// name (windows without a context of their own: units, limits, alarms, status history...);
// empty when neither is known. An anchor may follow ("main-window.html#language").
QString HelpPageFor(int helpContext, const QString& objectName);

// Every help context the manual has a page for, and the object names of the windows without a
// context that it has a page for: for the check that every window finds its page.
QList<int> KnownHelpContexts();
QStringList WindowsWithoutHelpContext();

// The language folder of the manual for LangRussian / LangEnglish.
QString HelpLanguageFolder(int lang);

// The manual's folder: the first of `candidates` that holds the contents in both languages;
// empty when none does.
QString FindHelpFolder(const QStringList& candidates);
// Where an installed or built program looks: <bin>/../share/dalvo/help, then <bin>/help.
QStringList HelpFolderCandidates(const QString& applicationDir);

}  // namespace dalvo
