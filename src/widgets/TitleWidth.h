// Small windows at least as wide as their title bar needs to show the whole title: the title in
// the title bar's font beside the window's icon and title-bar buttons.
#pragma once

class QWidget;

namespace dalvo {

// The width `window`'s title bar needs for its title, icon and buttons.
int TitleBarWidth(const QWidget& window);

// Keeps `window` at least TitleBarWidth wide, now and whenever its title or its content changes
// (a language switch). A window whose layout fixes its size gets wider side margins, so its
// content stays centred; any other gets the width as its minimum, or as its width when fixed.
// Call once the window's title, flags and layout are set; the keeper lives as long as the window.
void KeepTitleInView(QWidget& window);

}  // namespace dalvo
