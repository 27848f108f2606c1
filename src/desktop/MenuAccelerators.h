// Keyboard accelerators of menus: an "&" before one letter or digit of each entry, none used
// twice in one menu, so Alt and a letter open a menu of the menu bar and a letter picks an entry
// of an open menu. The texts stay as they were apart from the underline.
#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

namespace dalvo {

// The texts of one menu's entries, given as they show (a literal "&" as it is), returned as a
// menu takes them ("&&" for a literal "&") with an accelerator each. Preferred, in this order:
// the entry's first character, the first character of a later word, a digit, any other letter;
// letters count the same in either case. Only the part before a TAB counts (after it a menu
// shows the entry's key). An entry finds none only when every character of it is taken.
QStringList WithAccelerators(const QStringList& shownTexts);

// What a menu text shows: "&&" is "&", a single "&" marks the accelerator and is dropped.
QString ShownMenuText(const QString& menuText);
// The character a menu text marks as its accelerator, lower case; null when none.
QChar AcceleratorOf(const QString& menuText);

}  // namespace dalvo
