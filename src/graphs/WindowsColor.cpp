// Conversions between Windows colour values and Qt colours, and the default series colours.
#include "graphs/WindowsColor.h"

#include "platform/IniFile.h"

namespace dalvo {

QColor ToQColor(WindowsColor value) {
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

WindowsColor ToWindowsColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return WindowsColor(rgb.red()) | (WindowsColor(rgb.green()) << 8) | (WindowsColor(rgb.blue()) << 16);
}

WindowsColor DefaultColor(int index) {
  static constexpr WindowsColor kByIndex[] = {
      0x0000FF,  // 0 red
      0x008000,  // 1 green
      0xFF0000,  // 2 blue
      0x0080FF,  // 3 orange
      0xFF00FF,  // 4 fuchsia
      0xFF8000,  // 5 light blue
      0xFF80FF,  // 6 pink
      0x000000,  // 7 black
      0x00FF00,  // 8 lime
      0xFFFF00,  // 9 aqua
      0xFF00FF,  // 10 fuchsia
      0x000080,  // 11 maroon
      0x800000,  // 12 navy
      0x008080,  // 13 olive
      0x800080,  // 14 purple
      0x808000,  // 15 teal
      0x00FFFF,  // 16 yellow
  };
  constexpr int kCount = int(sizeof kByIndex / sizeof kByIndex[0]);
  return index >= 0 && index < kCount ? kByIndex[index] : kByIndex[0];
}

WindowsColor ParseWindowsColor(const QString& text, WindowsColor fallback) {
  int value = 0;
  if (!parseIntStrict(text, value) || value < 0 || value > 0xFFFFFF) return fallback;
  return WindowsColor(value);
}

}  // namespace dalvo
