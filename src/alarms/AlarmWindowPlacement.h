// Where an alarm window opens, beside the main window so that neither hides the other, and how
// wide it grows for a long line.
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

namespace dalvo {

// The first rule that applies: main window maximised: centred on the screen; room above the
// main window: directly above it; room below: directly below; room to its left: directly left;
// room to its right: directly right; otherwise centred over the main window. Above and below
// keep the left edges aligned, left and right the top edges.
QPoint AlarmWindowPosition(const QRect& mainWindow, bool mainMaximized, QSize alarmWindow, QSize screen);

// The client width an alarm window needs for a line `textWidth` pixels wide when its list is
// `listWidth` wide: unchanged when the line fits, else the line + 46 (the list then gets the
// line + 30). Never wider than the screen.
int AlarmClientWidthFor(int textWidth, int listWidth, int clientWidth, int screenWidth);

}  // namespace dalvo
