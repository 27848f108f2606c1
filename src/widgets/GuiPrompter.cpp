// QMessageBox behind the Prompter interface.
#include "widgets/GuiPrompter.h"

#include <QMessageBox>
#include <QThread>

#include "desktop/AppTitle.h"

namespace dalvo {

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::None:
      return QMessageBox::NoIcon;
    case PromptIcon::Information:
      return QMessageBox::Information;
    case PromptIcon::Warning:
      return QMessageBox::Warning;
    case PromptIcon::Question:
      return QMessageBox::Question;
    case PromptIcon::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

struct ButtonMap {
  PromptButton prompt;
  QMessageBox::StandardButton box;
};

// Read in both directions, by toBox() and fromBox(), so each button needs exactly one row here. A
// button without a row becomes NoButton on the way in and None on the way out.
constexpr ButtonMap kButtonMap[] = {
    {PromptButton::Ok, QMessageBox::Ok},         {PromptButton::Cancel, QMessageBox::Cancel},
    {PromptButton::Abort, QMessageBox::Abort},   {PromptButton::Retry, QMessageBox::Retry},
    {PromptButton::Ignore, QMessageBox::Ignore}, {PromptButton::Yes, QMessageBox::Yes},
    {PromptButton::No, QMessageBox::No},
};

QMessageBox::StandardButton toBox(PromptButton b) {
  for (const ButtonMap& m : kButtonMap)
    if (m.prompt == b) return m.box;
  return QMessageBox::NoButton;
}

PromptButton fromBox(int b) {
  for (const ButtonMap& m : kButtonMap)
    if (int(m.box) == b) return m.prompt;
  return PromptButton::None;
}

// The buttons of a set in the order the user sees them.
QList<PromptButton> buttonsOf(PromptButtons set) {
  switch (set) {
    case PromptButtons::Ok:
      return {PromptButton::Ok};
    case PromptButtons::OkCancel:
      return {PromptButton::Ok, PromptButton::Cancel};
    case PromptButtons::RetryCancel:
      return {PromptButton::Retry, PromptButton::Cancel};
    case PromptButtons::AbortRetryIgnore:
      return {PromptButton::Abort, PromptButton::Retry, PromptButton::Ignore};
    case PromptButtons::YesNo:
      return {PromptButton::Yes, PromptButton::No};
    case PromptButtons::YesNoCancel:
      return {PromptButton::Yes, PromptButton::No, PromptButton::Cancel};
  }
  return {PromptButton::Ok};
}

}  // namespace

GuiPrompter::GuiPrompter(QObject* parent) : QObject(parent) {}

// Callers in this object's own thread show the box directly, since a blocking queued call to the
// same thread would deadlock. Other threads queue show() to that thread and wait, which needs its
// event loop running. The lambda can use `prompt` and `answer` by reference because this frame
// stays alive during the wait.
PromptButton GuiPrompter::ask(const Prompt& prompt) {
  if (QThread::currentThread() == thread()) return show(prompt);
  // Set beforehand so that the caller still gets an answer if the queued call cannot be made.
  PromptButton answer = stoppingButton(prompt.buttons);
  QMetaObject::invokeMethod(
      this, [&] { answer = show(prompt); }, Qt::BlockingQueuedConnection);
  return answer;
}

PromptButton GuiPrompter::show(const Prompt& prompt) {
  // `window_` is a QPointer: once the window is destroyed it reads as null and the box opens
  // without a parent.
  QMessageBox box(boxIcon(prompt.icon), kAppTitle.text(), prompt.text, QMessageBox::NoButton, window_);
  box.setWindowModality(Qt::ApplicationModal);
  const QList<PromptButton> buttons = buttonsOf(prompt.buttons);
  QMessageBox::StandardButtons flags;
  for (PromptButton b : buttons) flags |= toBox(b);
  box.setStandardButtons(flags);
  // With no default named, the first button of the set is taken, for example Retry for
  // RetryCancel.
  const PromptButton def = prompt.defaultButton == PromptButton::None ? buttons.front() : prompt.defaultButton;
  box.setDefaultButton(toBox(def));
  box.setEscapeButton(toBox(dismissButton(prompt.buttons)));
  const int result = box.exec();
  const PromptButton answer = fromBox(result);
  // A result outside the table counts as dismissing the box, the same answer Escape gives.
  return answer == PromptButton::None ? dismissButton(prompt.buttons) : answer;
}

}  // namespace dalvo
