// Pictures and tool tips of the keypad buttons, drawn as the symbols on the instrument's keys.
#pragma once
#include <QColor>
#include <QIcon>
#include <QString>

#include "device/screen/ScreenKeypad.h"

namespace dalvo {

inline constexpr int KeypadIconSize = 22;

// The key's symbol in `ink` on a transparent ground.
QIcon KeypadIcon(ScreenKey key, const QColor& ink);
// What the key does, in the current language.
QString KeypadToolTip(ScreenKey key);

}  // namespace dalvo
