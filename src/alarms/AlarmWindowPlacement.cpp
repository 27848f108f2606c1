// Placement and widening of alarm windows.
#include "alarms/AlarmWindowPlacement.h"

#include <algorithm>

namespace dalvo {

QPoint AlarmWindowPosition(const QRect& main, bool mainMaximized, QSize alarm, QSize screen) {
  const int w = alarm.width();
  const int h = alarm.height();
  if (mainMaximized) return {(screen.width() - w) / 2, (screen.height() - h) / 2};
  // The comparison is strict: an alarm window exactly as high as the room above does not go there.
  if (h < main.top()) return {main.left(), main.top() - h};
  // On a screen 1080 high, a main window at top 100 and 700 high leaves 280 below, so an alarm
  // window up to 279 high opens at 800.
  if (screen.height() - main.top() - main.height() > h) return {main.left(), main.top() + main.height()};
  if (w < main.left()) return {main.left() - w, main.top()};
  if (screen.width() - main.left() - main.width() > w) return {main.left() + main.width(), main.top()};
  return {main.left() + (main.width() - w) / 2, main.top() + (main.height() - h) / 2};
}

int AlarmClientWidthFor(int textWidth, int listWidth, int clientWidth, int screenWidth) {
  // For a text of 300, a list of 330 keeps the width, while 329 gives 346, or the screen width if
  // that is smaller.
  if (listWidth >= textWidth + 30) return clientWidth;
  return std::min(textWidth + 46, screenWidth);
}

}  // namespace dalvo
