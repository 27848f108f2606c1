// The single-instance pattern of the settings dialogs.
#include "widgets/SingleInstanceDialog.h"

namespace dalvo {

bool SingleInstanceDialog::open(const std::function<QWidget*()>& create) {
  if (dialog_) {
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    return false;
  }
  QWidget* dialog = create();
  if (!dialog) return false;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog_ = dialog;
  dialog->show();
  return true;
}

}  // namespace dalvo
