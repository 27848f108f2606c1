// One event filter on the dialog and its controls.
#include "widgets/CloseOnEnterRelease.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace dalvo {

namespace {

class EnterReleaseCloser : public QObject {
 public:
  explicit EnterReleaseCloser(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        dialog_.close();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& dialog_;
};

}  // namespace

void CloseOnEnterRelease(QWidget& dialog) {
  auto* closer = new EnterReleaseCloser(dialog);
  dialog.installEventFilter(closer);
  for (QWidget* control : dialog.findChildren<QWidget*>()) control->installEventFilter(closer);
}

}  // namespace dalvo
