/*
 * Hands each failed settings write over to receiver_'s thread, where firstFor() decides whether
 * the user is asked; the destructor clears the handler, which captures this, and calls still
 * queued are dropped with receiver_.
 */
#include "app/main/SettingsWriteWarnings.h"

#include "model/WriteFailureText.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"

namespace dalvo {

SettingsWriteWarnings::SettingsWriteWarnings(Prompter& prompter) : prompter_(prompter) {
  SetIniWriteFailureHandler([this](const WriteFailure& failure) {
    QMetaObject::invokeMethod(
        &receiver_,
        [this, failure] {
          if (UserWarnedWrites().firstFor(failure))
            prompter_.ask(WriteFailureMessage(failure), PromptIcon::Warning, PromptButtons::Ok);
        },
        Qt::QueuedConnection);
  });
}

SettingsWriteWarnings::~SettingsWriteWarnings() { SetIniWriteFailureHandler({}); }

}  // namespace dalvo
