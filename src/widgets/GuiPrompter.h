// Message boxes of the program: the Prompter shown as a QMessageBox captioned with the program
// title. Callable from any thread; a worker thread blocks until the user has answered.
#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/Prompter.h"

namespace dalvo {

class GuiPrompter final : public QObject, public Prompter {
  Q_OBJECT
 public:
  // Must be created in the user-interface thread.
  explicit GuiPrompter(QObject* parent = nullptr);
  // The window the boxes are centred on; boxes are always application-modal.
  void setParentWindow(QWidget* window) { window_ = window; }

  PromptButton ask(const Prompt& prompt) override;
  using Prompter::ask;

 private:
  PromptButton show(const Prompt& prompt);
  QPointer<QWidget> window_;
};

}  // namespace dalvo
