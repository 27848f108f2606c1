// Warns the user, once a run per file, when a settings file cannot be written (a full or
// write-protected disk); the program goes on with the values in memory. Writes fail on any
// thread; the warning is shown on the window's thread, after the write's own caller had the
// chance to warn in its own words.
#pragma once
#include <QObject>

namespace dalvo {

class Prompter;

class SettingsWriteWarnings {
 public:
  explicit SettingsWriteWarnings(Prompter& prompter);
  ~SettingsWriteWarnings();
  SettingsWriteWarnings(const SettingsWriteWarnings&) = delete;
  SettingsWriteWarnings& operator=(const SettingsWriteWarnings&) = delete;

 private:
  Prompter& prompter_;
  QObject receiver_;  // lives on the thread that shows the warnings
};

}  // namespace dalvo
