// One open instance per settings dialog: asking for it again brings the open one to the front.
#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

namespace dalvo {

class SingleInstanceDialog {
 public:
  // Focuses the open dialog, or shows the one `create` makes (modeless, deleted when closed).
  // Returns true when a new dialog was created.
  bool open(const std::function<QWidget*()>& create);
  bool isOpen() const { return !dialog_.isNull(); }
  QWidget* dialog() const { return dialog_; }

 private:
  QPointer<QWidget> dialog_;
};

}  // namespace dalvo
