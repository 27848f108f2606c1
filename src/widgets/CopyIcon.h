// The picture of "copy to the clipboard": two sheets, one over the other, drawn so that it looks
// the same with or without an icon theme (the save button's floppy disk said something else).
#pragma once
#include <QIcon>

namespace dalvo {
QIcon CopyIcon();
}
