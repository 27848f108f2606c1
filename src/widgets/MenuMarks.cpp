// The entries of one menu are marked together, so no two of them share a letter; hidden entries
// and separators take none.
#include "widgets/MenuMarks.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "desktop/MenuAccelerators.h"

namespace dalvo {

namespace {

void markEntries(const QList<QAction*>& actions, bool visibleOnly) {
  QList<QAction*> entries;
  QStringList shown;
  for (QAction* a : actions) {
    if (a->isSeparator() || (visibleOnly && !a->isVisible())) continue;
    entries << a;
    shown << ShownMenuText(a->text());
  }
  const QStringList marked = WithAccelerators(shown);
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (entries[i]->text() != marked[i]) entries[i]->setText(marked[i]);
}

}  // namespace

// Every title, shown or not: a menu that appears later (the instrument's, once it answers)
// keeps the letter it had.
void MarkMenuBar(QMenuBar& bar) { markEntries(bar.actions(), false); }

void KeepMenuMarked(QMenu& menu) {
  markEntries(menu.actions(), true);
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu] { markEntries(menu.actions(), true); });
}

}  // namespace dalvo
