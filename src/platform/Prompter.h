// Message boxes as an interface: the program shows real boxes, the CLI answers with the button
// that stops, tests script the answers and read back what was asked.
#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <mutex>

namespace dalvo {

enum class PromptIcon { None, Information, Warning, Question, Error };

// Values follow the platform's dialog result codes.
enum class PromptButton { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class PromptButtons { Ok, OkCancel, RetryCancel, AbortRetryIgnore, YesNo, YesNoCancel };

struct Prompt {
  QString text;
  PromptIcon icon = PromptIcon::None;
  PromptButtons buttons = PromptButtons::Ok;
  PromptButton defaultButton = PromptButton::None;  // None: the first button
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  // Shows the question and returns the button the user chose. May be called from any thread.
  virtual PromptButton ask(const Prompt& prompt) = 0;

  PromptButton ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                   PromptButton defaultButton = PromptButton::None) {
    return ask(Prompt{text, icon, buttons, defaultButton});
  }
};

// The button that means "stop" for a button set (Cancel, Abort, No; OK for a plain message).
PromptButton stoppingButton(PromptButtons buttons);
// The answer of a box left without a choice (Esc, the close box, a question given up at exit):
// the stopping button, except Ignore among Abort, Retry and Ignore, since Abort ends the
// program and leaving a box must not.
PromptButton dismissButton(PromptButtons buttons);

// Answers from a queue (the stopping button once the queue is empty) and records each prompt.
class ScriptedPrompter final : public Prompter {
 public:
  void queue(PromptButton answer) { std::lock_guard l(m_); answers_.push_back(answer); }
  PromptButton ask(const Prompt& prompt) override;
  using Prompter::ask;
  QStringList texts() const { std::lock_guard l(m_); return texts_; }
  std::deque<Prompt> prompts() const { std::lock_guard l(m_); return prompts_; }
  void clear() { std::lock_guard l(m_); texts_.clear(); prompts_.clear(); answers_.clear(); }

 private:
  mutable std::mutex m_;
  std::deque<PromptButton> answers_;
  std::deque<Prompt> prompts_;
  QStringList texts_;
};

}  // namespace dalvo
