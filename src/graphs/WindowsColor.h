// Series colours as graph set files store them: Windows colour values 0x00BBGGRR, so sets
// written by this program and by existing stores read the same.
#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

namespace dalvo {

using WindowsColor = std::uint32_t;

QColor ToQColor(WindowsColor value);
WindowsColor ToWindowsColor(const QColor& color);

// The colour a graph set gives channel `index` when its file names none that can be used:
// red, green, blue, orange, ... (index 0 and from 17 on: red).
WindowsColor DefaultColor(int index);

// A set file's colour text: a whole number from 0 to 0xFFFFFF. Anything else (no number, a
// negative one, the flag bits of system and palette colours) gives `fallback`.
WindowsColor ParseWindowsColor(const QString& text, WindowsColor fallback);

}  // namespace dalvo
