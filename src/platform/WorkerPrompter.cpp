// Handing a worker's question to the user-interface thread, and letting go of it at exit.
#include "platform/WorkerPrompter.h"

#include <QThread>
#include <memory>
#include <optional>

namespace dalvo {

WorkerPrompter::WorkerPrompter(Prompter& inner, QObject* parent) : QObject(parent), inner_(inner) {}

PromptButton WorkerPrompter::givingUpAnswer(PromptButtons buttons) {
  return dismissButton(buttons);
}

PromptButton WorkerPrompter::ask(const Prompt& prompt) {
  if (QThread::currentThread() == thread()) {
    {
      std::lock_guard l(m_);
      if (released_) return givingUpAnswer(prompt.buttons);
    }
    return inner_.ask(prompt);
  }
  // Shared with the posted call, which may run after this question was given up.
  auto answer = std::make_shared<std::optional<PromptButton>>();
  {
    std::lock_guard l(m_);
    if (released_) return givingUpAnswer(prompt.buttons);
  }
  QMetaObject::invokeMethod(
      this,
      [this, answer, prompt] {
        {
          std::lock_guard l(m_);
          if (released_) return;
        }
        const PromptButton chosen = inner_.ask(prompt);
        {
          std::lock_guard l(m_);
          *answer = chosen;
        }
        answered_.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock l(m_);
  answered_.wait(l, [&] { return answer->has_value() || released_; });
  return answer->has_value() ? **answer : givingUpAnswer(prompt.buttons);
}

void WorkerPrompter::release() {
  {
    std::lock_guard l(m_);
    released_ = true;
  }
  answered_.notify_all();
}

}  // namespace dalvo
