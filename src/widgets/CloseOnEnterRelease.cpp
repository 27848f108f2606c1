// One event filter on the dialog and its controls. An open drop-down list is a pop-up of its
// own: Enter pressed there goes to the pop-up, which picks the entry and closes, and its release
// then arrives at the control the list belongs to.
#include "widgets/CloseOnEnterRelease.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace dalvo {

namespace {

bool isEnter(const QEvent* event) {
  const auto* key = static_cast<const QKeyEvent*>(event);
  return !key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

class EnterReleaseCloser : public QObject {
 public:
  explicit EnterReleaseCloser(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && isEnter(event))
      pressed_ = QApplication::activePopupWidget() == nullptr;
    if (event->type() == QEvent::KeyRelease && isEnter(event)) {
      const bool close = pressed_;
      pressed_ = false;
      if (close) {
        dialog_.close();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& dialog_;
  bool pressed_ = false;
};

}  // namespace

void CloseOnEnterRelease(QWidget& dialog) {
  auto* closer = new EnterReleaseCloser(dialog);
  dialog.installEventFilter(closer);
  for (QWidget* control : dialog.findChildren<QWidget*>()) control->installEventFilter(closer);
}

}  // namespace dalvo
