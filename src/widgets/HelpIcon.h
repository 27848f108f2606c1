// The help button's picture, drawn so that it looks the same with or without an icon theme.
#pragma once
#include <QIcon>

namespace dalvo {
QIcon HelpIcon();
}
