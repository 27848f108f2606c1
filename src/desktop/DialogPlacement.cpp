// The placement rule every settings dialog and small tool window shares.
#include "desktop/DialogPlacement.h"

#include "platform/IniFile.h"

namespace dalvo {

namespace {
// Both DialogPosition overloads compute only a centred point and leave the rest to placed, which
// uses it as the default for Left and Top and then applies the screen limits. A centred default is
// therefore limited just like a stored place. StoreDialogPosition writes the same two keys back.
QPoint placed(const IniFile& settings, const QString& section, QSize window, QSize screen, QPoint centred) {
  const int maxLeft = screen.width() - window.width();
  const int maxTop = screen.height() - window.height();
  int left = settings.readInteger(section, QStringLiteral("Left"), centred.x());
  int top = settings.readInteger(section, QStringLiteral("Top"), centred.y());
  if (left > maxLeft) left = maxLeft;
  else if (left < 0) left = 0;
  // With a screen 1080 high and a window 300 high, maxTop is 780: a stored 800 becomes 755, while
  // 780 itself is kept.
  if (top > maxTop) top = maxTop - 25;
  else if (top < 0) top = 0;
  return {left, top};
}
}  // namespace

QPoint DialogPosition(const IniFile& settings, const QString& section, QSize window, QSize screen) {
  return placed(settings, section, window, screen,
                {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2});
}

QPoint DialogPosition(const IniFile& settings, const QString& section, QSize window, QSize screen, const QRect& owner) {
  return placed(settings, section, window, screen,
                {(owner.width() - window.width()) / 2 + owner.left(), (owner.height() - window.height()) / 2 + owner.top()});
}

void StoreDialogPosition(IniFile& settings, const QString& section, QPoint position) {
  settings.writeInteger(section, QStringLiteral("Left"), position.x());
  settings.writeInteger(section, QStringLiteral("Top"), position.y());
}

}  // namespace dalvo
