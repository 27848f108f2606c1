// The platform's file dialogs for the save and open commands.
#include "widgets/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace dalvo {

namespace {

// Both public methods end here and differ only in the mode, which sets the object name, the accept
// mode and whether the file must already exist. A cancelled dialog gives an empty string, so
// callers must take empty as "no file chosen".
QString choose(QWidget* parent, const QString& title, const QString& initialPath, const QStringList& filters,
               QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, title);
  dialog.setObjectName(mode == QFileDialog::AcceptSave ? QStringLiteral("SaveDialog1")
                                                       : QStringLiteral("OpenDialog1"));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  // "folder/." (no file to offer) starts in that folder itself; QFileInfo would clean the
  // path first and give its parent.
  const QString path = QDir::fromNativeSeparators(initialPath);
  // "C:/data/run.pdf" splits into the folder "C:/data/" and the name "run.pdf". A bare "run.pdf"
  // has no slash (-1): the current folder is used and mid(0) keeps the whole name. The folder
  // keeps its slash because "C:" alone would mean the drive's current folder on Windows, not its
  // root.
  const int slash = int(path.lastIndexOf(QLatin1Char('/')));
  const QString folder = slash < 0 ? QDir::currentPath() : path.left(slash + 1);
  const QString name = path.mid(slash + 1);
  dialog.setDirectory(QDir(folder).absolutePath());
  if (!name.isEmpty() && name != QLatin1String(".")) dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

QString PlatformFileChooser::chooseSaveFile(QWidget* parent, const QString& title, const QString& initialPath,
                                            const QStringList& filters) {
  return choose(parent, title, initialPath, filters, QFileDialog::AcceptSave);
}

QString PlatformFileChooser::chooseOpenFile(QWidget* parent, const QString& title, const QString& initialPath,
                                            const QStringList& filters) {
  return choose(parent, title, initialPath, filters, QFileDialog::AcceptOpen);
}

}  // namespace dalvo
