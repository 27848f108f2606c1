// Start-up rules of the main window.
#include "desktop/StartupRules.h"

#include <QDir>
#include <algorithm>

#include "desktop/SettingsKeys.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"

namespace dalvo {

namespace {
const MessagePair kCantCreateFolder{"Не могу создать папку ", "Can't create folder "};
}

FolderState EnsureFolder(const QString& path, const QString& shownPath, Prompter& prompter) {
  if (QFileInfo(path).isDir()) return FolderState::Existed;
  for (;;) {
    if (QDir().mkpath(path) && QFileInfo(path).isDir()) return FolderState::Created;
    const PromptButton answer = prompter.ask(kCantCreateFolder.text() + shownPath, PromptIcon::Question,
                                             PromptButtons::RetryCancel, PromptButton::Cancel);
    if (answer != PromptButton::Retry) return FolderState::Missing;
  }
}

WindowPlacement PlaceMainWindow(const IniFile& settings, QSize screen, QSize minimum) {
  const QString section = QString::fromLatin1(keys::kFormMain);
  const int sw = screen.width();
  const int sh = screen.height();
  int w = std::min(settings.readInteger(section, keys::kWidth, sw / 2), sw);
  int h = std::min(settings.readInteger(section, keys::kHeight, sh / 2), sh);
  w = std::max(w, minimum.width());
  h = std::max(h, minimum.height());
  int left = settings.readInteger(section, keys::kLeft, sw - w);
  if (left > sw - w) left = sw - w;
  if (left < 0) left = 0;
  int top = settings.readInteger(section, keys::kTop, sh - h);
  // The extra 25 pixels keep the window clear of a task bar at the bottom of the screen.
  if (top > sh - h) top = sh - h - 25;
  if (top < 0) top = 0;
  const QString maximized = settings.readString(section, keys::kMaximized, QStringLiteral("No"));
  return {QRect(left, top, w, h), maximized == QLatin1String("Yes") || maximized == QLatin1String("1")};
}

int ValidPortNumber(int stored) { return stored < 1 || stored > 99 ? 1 : stored; }

int CountStart(IniFile& settings) {
  const int uses = settings.readInteger(keys::kConfig, keys::kUses, 0) + 1;
  settings.writeInteger(keys::kConfig, keys::kUses, uses);
  return uses;
}

}  // namespace dalvo
