// The folders are kept as the process folders are (ProcessExport): native separators and a
// trailing one, so a settings file reads the same on every system.
#include "desktop/FileDialogFolders.h"

#include <QDir>
#include <QStandardPaths>

#include "model/Language.h"
#include "store/ProcessExport.h"

namespace dalvo {

namespace {

const MessagePair kAllFiles{"Все файлы (*)", "All files (*)"};
const MessagePair kProcessFiles{"Процессы регистрации (*.dlv6)", "Registration processes (*.dlv6)"};

QString keyOf(SavedFileKind kind) {
  return kind == SavedFileKind::Report ? QStringLiteral("LastReportPath") : QStringLiteral("LastPicturePath");
}

}  // namespace

QString UserDocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return DialogFolder(documents, QDir::homePath());
}

QString SavedFileFolder(const IniFile& settings, SavedFileKind kind) {
  return RememberedFolder(settings, keyOf(kind), UserDocumentsFolder());
}

bool RememberSavedFileFolder(IniFile& settings, SavedFileKind kind, const QString& chosenFile) {
  return RememberFolder(settings, keyOf(kind), chosenFile);
}

QString FileNameOfTitle(const QString& title, const QString& fallback) {
  QString name = title;
  for (QChar& c : name)
    if (QStringLiteral("\\/:*?\"<>|").contains(c) || c < QChar(0x20)) c = QLatin1Char('_');
  return name.trimmed().isEmpty() ? fallback : name.trimmed();
}

QStringList FileDialogFilters(const QString& formatFilter) { return {formatFilter, kAllFiles.text()}; }

QString ProcessFileFilter() { return kProcessFiles.text(); }

}  // namespace dalvo
