// Where the program's file dialogs open and what they list. Each kind of file opens in the
// folder the user chose for it last, else in the user's documents folder: the program folder,
// hidden among the user's data, is no place to look for an export. The format's own filter comes
// first, every file second (an export may have been renamed on its way).
#pragma once
#include <QString>
#include <QStringList>

namespace dalvo {

class IniFile;

// The folders of report exports and graph pictures, in [Config] of the settings file beside
// LastSavePath and LastReadPath of the process files.
enum class SavedFileKind { Report, Picture };

// The user's documents folder when it exists, else the home folder; with a trailing separator.
QString UserDocumentsFolder();
QString SavedFileFolder(const IniFile& settings, SavedFileKind kind);
bool RememberSavedFileFolder(IniFile& settings, SavedFileKind kind, const QString& chosenFile);

// A file name made of a title: characters no file name may hold become "_"; `fallback` for a
// title of blanks only.
QString FileNameOfTitle(const QString& title, const QString& fallback);

// `formatFilter` ("PDF (*.pdf)") and "All files (*)" in the program's language.
QStringList FileDialogFilters(const QString& formatFilter);
// The filter of exported processes.
QString ProcessFileFilter();

}  // namespace dalvo
