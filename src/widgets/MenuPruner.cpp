// Hiding menus without visible commands.
#include "widgets/MenuPruner.h"

#include <QActionEvent>
#include <QMenu>

namespace dalvo {

void MenuPruner::watch(QMenu* menu) {
  menu->installEventFilter(this);
  update(menu);
}

bool MenuPruner::hasVisibleCommand(const QMenu* menu) {
  for (const QAction* action : menu->actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    if (const QMenu* sub = action->menu(); sub && !hasVisibleCommand(sub)) continue;
    return true;
  }
  return false;
}

bool MenuPruner::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::ActionAdded || t == QEvent::ActionRemoved || t == QEvent::ActionChanged) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) update(menu);
  }
  return QObject::eventFilter(watched, event);
}

void MenuPruner::update(QMenu* menu) {
  // The parent menu sees this as a change of one of its actions and updates itself in turn.
  const bool visible = hasVisibleCommand(menu);
  if (menu->menuAction()->isVisible() != visible) menu->menuAction()->setVisible(visible);
}

}  // namespace dalvo
