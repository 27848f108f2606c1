// The program folder rule.
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dalvo {

// ProgramFolder feeds the process's current folder and UserDataFolder into ChooseProgramFolder,
// whose only look at the disk is the search for the ini file. A relative option resolves against
// the current folder: ../b from /home/a gives /home/b.
QString ChooseProgramFolder(const QString& homeOption, const QString& currentFolder, const QString& userDataFolder) {
  if (!homeOption.isEmpty()) return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(homeOption));
  // A folder that happens to carry this name does not count.
  if (QFileInfo(QDir(currentFolder).filePath(QStringLiteral("Dalvo25.ini"))).isFile())
    return QDir::cleanPath(QDir(currentFolder).absolutePath());
  return QDir::cleanPath(QDir(userDataFolder).absolutePath());
}

QString UserDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Dalvo");
}

QString ProgramFolder(const QString& homeOption) {
  return ChooseProgramFolder(homeOption, QDir::currentPath(), UserDataFolder());
}

}  // namespace dalvo
