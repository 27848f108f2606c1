// The placement rule every settings dialog and small tool window shares.
#include "graphs/DialogPlacement.h"

#include "platform/IniFile.h"

namespace dalvo {

QPoint DialogPosition(const IniFile& settings, const QString& section, QSize window, QSize screen) {
  const int maxLeft = screen.width() - window.width();
  const int maxTop = screen.height() - window.height();
  // Without a stored value the window is centred: a 400 wide window on a 1920 wide screen gets
  // 760.
  int left = settings.readInteger(section, QStringLiteral("Left"), maxLeft / 2);
  int top = settings.readInteger(section, QStringLiteral("Top"), maxTop / 2);
  if (left > maxLeft) left = maxLeft;
  else if (left < 0) left = 0;
  // A top beyond the limit lands 25 pixels above it, one exactly on it stays: with screen height
  // 1080 and window height 300, 900 becomes 755 but 780 is kept.
  if (top > maxTop) top = maxTop - 25;
  else if (top < 0) top = 0;
  return {left, top};
}

void StoreDialogPosition(IniFile& settings, const QString& section, QPoint position) {
  settings.writeInteger(section, QStringLiteral("Left"), position.x());
  settings.writeInteger(section, QStringLiteral("Top"), position.y());
}

}  // namespace dalvo
