// Questions of the device worker: asked through the window's prompter in the user-interface
// thread while the worker waits, and answered at once with the button that gives up once the
// program is ending, so a worker never waits for a window that will not answer.
#pragma once
#include <QObject>
#include <condition_variable>
#include <mutex>

#include "platform/Prompter.h"

namespace dalvo {

class WorkerPrompter final : public QObject, public Prompter {
  Q_OBJECT
 public:
  // Created in the user-interface thread; `inner` shows the boxes there.
  explicit WorkerPrompter(Prompter& inner, QObject* parent = nullptr);

  PromptButton ask(const Prompt& prompt) override;
  using Prompter::ask;

  // From now on every question, and one waiting for its box, gets the giving-up answer.
  void release();

  // Ignore for a port question (the program goes on without a link rather than ending with
  // Abort's exit code), otherwise the stopping button.
  static PromptButton givingUpAnswer(PromptButtons buttons);

 private:
  Prompter& inner_;
  std::mutex m_;
  std::condition_variable answered_;
  bool released_ = false;
};

}  // namespace dalvo
