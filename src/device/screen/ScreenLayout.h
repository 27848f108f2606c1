// Where the screen window puts its controls: four layouts, single or double size, with or
// without the remote keypad, which only firmware dated after 20 March 2013 has.
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

namespace dalvo {

// The keypad came with firmware dated after 20 March 2013 (packed day + month * 32 + YY * 512).
inline constexpr int LastPackedDateWithoutKeypad = 20 + 3 * 32 + 13 * 512;  // 6772
constexpr bool FirmwareHasKeypad(int packedFirmwareDate) { return packedFirmwareDate > LastPackedDateWithoutKeypad; }

struct ScreenLayout {
  bool doubleSize = false;
  bool keypad = false;
  // The window's outer size (with a 3-pixel dialog frame and a 19-pixel caption) and the client
  // area the controls are placed in.
  QSize window;
  QSize client;
  QRect picture;  // also the bevel around it
  QPoint checkBox;
  QRect keypadPanel;  // empty without keypad
  QRect getPicture, penColor, backgroundColor, close;
};

ScreenLayout ScreenLayoutFor(bool doubleSize, bool keypad);

// The keypad's twelve buttons in three columns and four rows, index 0 top left, row by row;
// the rectangle is relative to the keypad panel.
inline constexpr int KeypadButtonSize = 33;
QRect KeypadButtonRect(const QSize& panel, int index);

}  // namespace dalvo
