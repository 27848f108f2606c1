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
// Settles the main window's start-up conditions: a folder that exists or that the user gave up on,
// a window rectangle built from stored settings, a port number in range and a count of starts.
// PlaceMainWindow works in outer sizes, passes them through KeepFrameInside and then takes the
// frame off again. The functions keep no state of their own; what lasts is in the settings or on
// disk.
const MessagePair kCantCreateFolder{"Не могу создать папку ", "Can't create folder "};
}

FolderState EnsureFolder(const QString& path, const QString& shownPath, Prompter& prompter) {
  // Tested before the loop because mkpath also succeeds for a folder that is already there, which
  // would then be reported as Created.
  if (QFileInfo(path).isDir()) return FolderState::Existed;
  for (;;) {
    if (QDir().mkpath(path) && QFileInfo(path).isDir()) return FolderState::Created;
    const PromptButton answer = prompter.ask(kCantCreateFolder.text() + shownPath, PromptIcon::Question,
                                             PromptButtons::RetryCancel, PromptButton::Cancel);
    if (answer != PromptButton::Retry) return FolderState::Missing;
  }
}

WindowPlacement PlaceMainWindow(const IniFile& settings, const QRect& available, QSize minimum, const QMargins& frame) {
  const QString section = QString::fromLatin1(keys::kFormMain);
  const int w = settings.readInteger(section, keys::kWidth, available.width() / 2 - frame.left() - frame.right());
  const int h = settings.readInteger(section, keys::kHeight, available.height() / 2 - frame.top() - frame.bottom());
  // The stored size excludes the frame but the stored corner includes it, so the frame is added
  // before clamping. With an area of 1920 x 1040 at 0, 0, margins left 8, top 31, right 8, bottom
  // 8 and nothing stored, w is 944 and h 481, the outer size 960 x 520 and the corner 960, 520.
  const int outerW = w + frame.left() + frame.right();
  const int outerH = h + frame.top() + frame.bottom();
  const int left = settings.readInteger(section, keys::kLeft, available.left() + available.width() - outerW);
  const int top = settings.readInteger(section, keys::kTop, available.top() + available.height() - outerH);
  const QRect inside = KeepFrameInside(QRect(left, top, outerW, outerH), available, minimum, frame);
  const QString maximized = settings.readString(section, keys::kMaximized, QStringLiteral("No"));
  return {QRect(inside.topLeft(), inside.size().shrunkBy(frame)),
          maximized == QLatin1String("Yes") || maximized == QLatin1String("1")};
}

QRect KeepFrameInside(const QRect& window, const QRect& available, QSize minimum, const QMargins& frame) {
  const QSize least = minimum.grownBy(frame);
  // The minimum is applied last and wins over the area, so the result can be larger than a very
  // small screen.
  const int w = std::max(std::min(window.width(), available.width()), least.width());
  const int h = std::max(std::min(window.height(), available.height()), least.height());
  // Past the right or bottom edge the window moves in; past the left or top edge, or when even
  // its least size does not fit, its title bar stays on the screen.
  const int left = std::max(std::min(window.left(), available.left() + available.width() - w), available.left());
  const int top = std::max(std::min(window.top(), available.top() + available.height() - h), available.top());
  return {left, top, w, h};
}

int ValidPortNumber(int stored) { return stored < 1 || stored > 99 ? 1 : stored; }

int CountStart(IniFile& settings) {
  const int uses = settings.readInteger(keys::kConfig, keys::kUses, 0) + 1;
  settings.writeInteger(keys::kConfig, keys::kUses, uses);
  return uses;
}

}  // namespace dalvo
