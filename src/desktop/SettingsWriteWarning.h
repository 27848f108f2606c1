// The warning a settings dialog shows when its file cannot be written (a full or
// write-protected disk): the choice still applies for this run, the user learns it is not kept.
#pragma once
#include <QDir>
#include <QString>

#include "model/Language.h"
#include "model/WriteFailureText.h"
#include "platform/Prompter.h"

namespace dalvo {

inline constexpr MessagePair kCantWriteSettings = kCantWriteFile;

// Once a run per file: every later write of it fails the same way.
inline void WarnSettingsNotWritten(Prompter& prompter, const QString& path) {
  if (!UserWarnedWrites().firstFor(path)) return;
  prompter.ask(kCantWriteSettings.text() + QDir::toNativeSeparators(path), PromptIcon::Warning, PromptButtons::Ok);
}

}  // namespace dalvo
