// The stopping-answer rule shared by the CLI and scripted tests.
#include "platform/Prompter.h"

namespace dalvo {

// Maps a button set to the answer that stops, and ScriptedPrompter falls back on that mapping once
// no scripted answer is left. dismissButton departs from it for a single set.
PromptButton stoppingButton(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return PromptButton::Ok;
    case PromptButtons::OkCancel:
    case PromptButtons::RetryCancel:
    case PromptButtons::YesNoCancel: return PromptButton::Cancel;
    case PromptButtons::AbortRetryIgnore: return PromptButton::Abort;
    case PromptButtons::YesNo: return PromptButton::No;
  }
  return PromptButton::Cancel;
}

PromptButton dismissButton(PromptButtons buttons) {
  return buttons == PromptButtons::AbortRetryIgnore ? PromptButton::Ignore : stoppingButton(buttons);
}

PromptButton ScriptedPrompter::ask(const Prompt& prompt) {
  // One lock covers recording and answering, so prompts recorded by several threads stand in the
  // same order as the answers they took.
  std::lock_guard l(m_);
  prompts_.push_back(prompt);
  texts_ << prompt.text;
  if (answers_.empty()) return stoppingButton(prompt.buttons);
  const PromptButton a = answers_.front();
  answers_.pop_front();
  return a;
}

}  // namespace dalvo
