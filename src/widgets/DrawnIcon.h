// Icons drawn by the program itself, so that they look the same with or without an icon theme.
#pragma once
#include <QIcon>
#include <functional>

class QPainter;

namespace dalvo {

// An icon of 16, 24 and 32 pixels, each drawn by `draw` on a transparent square of that size.
QIcon DrawnIcon(const std::function<void(QPainter&, int size)>& draw);

}  // namespace dalvo
