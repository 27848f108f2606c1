// Keeps keyboard accelerators on menus: Alt and a letter opens a menu of the menu bar, a letter
// picks an entry of an open menu. The texts are set by their owners as the user reads them; the
// marks are put in here (see MenuAccelerators for how they are chosen).
#pragma once

class QMenu;
class QMenuBar;

namespace dalvo {

// Marks the menu bar's titles now; called again after they change (a language switch).
void MarkMenuBar(QMenuBar& bar);
// Marks the menu's visible entries now and again each time it is about to show, so entries
// shown, hidden, added or renamed meanwhile get marks of their own.
void KeepMenuMarked(QMenu& menu);

}  // namespace dalvo
