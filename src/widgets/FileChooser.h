// The file dialogs of the save and open commands behind an interface, so the commands run
// without a modal dialog in tests; the program uses the platform's dialogs.
#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace dalvo {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The file the user chose, or empty when the dialog was cancelled. `initialPath` is the
  // folder (with a trailing separator) followed by the file name offered; `filters` the name
  // filters offered, the first one chosen ("PDF (*.pdf)").
  // The save dialog asks before an existing file is overwritten.
  virtual QString chooseSaveFile(QWidget* parent, const QString& title, const QString& initialPath,
                                 const QStringList& filters) = 0;
  virtual QString chooseOpenFile(QWidget* parent, const QString& title, const QString& initialPath,
                                 const QStringList& filters) = 0;
};

// The platform's file dialogs.
class PlatformFileChooser final : public FileChooser {
 public:
  QString chooseSaveFile(QWidget* parent, const QString& title, const QString& initialPath,
                         const QStringList& filters) override;
  QString chooseOpenFile(QWidget* parent, const QString& title, const QString& initialPath,
                         const QStringList& filters) override;
};

}  // namespace dalvo
