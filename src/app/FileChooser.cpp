// The platform's file dialogs for the save and open commands.
#include "app/FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace dalvo {

namespace {

// Every file, whatever its name: an export may have been renamed on its way.
const QString kAllFiles = QStringLiteral("*.* (*)");

// Runs one modal file dialog for both saving and opening; the two public methods differ only in
// the mode they pass. Saving accepts a name that does not exist yet, opening only an existing
// file. A cancelled dialog gives an empty string, so callers must test for that before using the
// path.
QString choose(QWidget* parent, const QString& title, const QString& initialPath, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, title);
  dialog.setObjectName(mode == QFileDialog::AcceptSave ? QStringLiteral("SaveDialog1")
                                                       : QStringLiteral("OpenDialog1"));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(kAllFiles);
  // Splits a path such as "data/run.txt" into the folder data and the name run.txt; a path ending
  // in a slash has no name, so nothing is preselected.
  const QFileInfo initial(initialPath);
  dialog.setDirectory(initial.absolutePath());
  const QString name = initial.fileName();
  if (!name.isEmpty() && name != QLatin1String(".")) dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

QString PlatformFileChooser::chooseSaveFile(QWidget* parent, const QString& title, const QString& initialPath) {
  return choose(parent, title, initialPath, QFileDialog::AcceptSave);
}

QString PlatformFileChooser::chooseOpenFile(QWidget* parent, const QString& title, const QString& initialPath) {
  return choose(parent, title, initialPath, QFileDialog::AcceptOpen);
}

}  // namespace dalvo
