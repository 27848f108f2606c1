// The four layouts of the screen window and the keypad grid.
#include "device/screen/ScreenLayout.h"

namespace dalvo {

namespace {
// The outer sizes are those of a dialog frame 3 pixels wide with a 19-pixel caption; with it
// the picture and the button rows sit centred in the client area.
constexpr QSize kFrame{6, 25};
constexpr int kButtonHeight = 25;
constexpr int kButtonRowStep = 32;
constexpr int kSecondButtonOffset = 86;
constexpr int kPenColorWidth = 80;
// Gap between the keypad panel and the first button row.
constexpr int kKeypadGap = 8;
constexpr int kKeyColumns = 3;
constexpr int kKeyRows = 4;

struct Row {
  QSize window;
  QSize picture;
  QPoint checkBox;
  QPoint keypad;  // (0, 0): hidden
  QPoint buttons;
};

constexpr Row kRows[2][2] = {
    // single size: without, with keypad
    {{{189, 228}, {132, 68}, {36, 80}, {0, 0}, {8, 98}}, {{189, 446}, {132, 68}, {36, 80}, {8, 96}, {8, 322}}},
    // double size: without, with keypad
    {{{320, 314}, {264, 136}, {96, 152}, {0, 0}, {72, 184}}, {{320, 527}, {264, 136}, {96, 152}, {72, 176}, {72, 400}}},
};
constexpr QPoint kPictureAt{24, 8};
}  // namespace

ScreenLayout ScreenLayoutFor(bool doubleSize, bool keypad) {
  const Row& row = kRows[doubleSize ? 1 : 0][keypad ? 1 : 0];
  ScreenLayout l;
  l.doubleSize = doubleSize;
  l.keypad = keypad;
  l.window = row.window;
  l.client = row.window - kFrame;
  l.picture = QRect(kPictureAt, row.picture);
  l.checkBox = row.checkBox;
  const int x = row.buttons.x();
  const int y = row.buttons.y();
  // Full-width buttons leave the same margin on the right as on the left.
  const int rowWidth = l.client.width() - 2 * x;
  if (keypad)
    l.keypadPanel = QRect(row.keypad, QSize(l.client.width() - 2 * row.keypad.x(), y - kKeypadGap - row.keypad.y()));
  l.getPicture = QRect(x, y, rowWidth, kButtonHeight);
  l.penColor = QRect(x, y + kButtonRowStep, kPenColorWidth, kButtonHeight);
  l.backgroundColor = QRect(x + kSecondButtonOffset, y + kButtonRowStep, rowWidth - kSecondButtonOffset, kButtonHeight);
  l.close = QRect(x, y + 2 * kButtonRowStep, rowWidth, kButtonHeight);
  return l;
}

QRect KeypadButtonRect(const QSize& panel, int index) {
  const int column = index % kKeyColumns;
  const int row = index / kKeyColumns;
  // Even gaps between the buttons and the panel's edges.
  const int gapX = (panel.width() - kKeyColumns * KeypadButtonSize) / (kKeyColumns + 1);
  const int gapY = (panel.height() - kKeyRows * KeypadButtonSize) / (kKeyRows + 1);
  return QRect(gapX + column * (KeypadButtonSize + gapX), gapY + row * (KeypadButtonSize + gapY), KeypadButtonSize,
               KeypadButtonSize);
}

}  // namespace dalvo
