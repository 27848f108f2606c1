// The program's title: caption of the main window and of every message box.
#pragma once
#include "model/Language.h"

namespace dalvo {
inline constexpr MessagePair kAppTitle{"Далво-2.5", "Dalvo-2.5"};
}
