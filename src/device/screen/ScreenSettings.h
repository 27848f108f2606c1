// The screen window's settings in the program settings file (section Screenshot): double size
// and the ink and background colours, kept as colour numbers 0x00BBGGRR.
#pragma once
#include <QString>
#include <QtGlobal>

namespace dalvo {

class IniFile;

inline const QString ScreenSettingsSection = QStringLiteral("Screenshot");

struct ScreenColours {
  quint32 ink = 0;         // 0x00BBGGRR
  quint32 background = 0;  // 0x00BBGGRR
};

// Stored colour numbers when none is stored: a dark ink on a light grey-green background.
inline constexpr quint32 DefaultInkColour = 2436127;
inline constexpr quint32 DefaultBackgroundColour = 15395553;
// What a stored value that is no colour number gives: pure blue ink, white background.
inline constexpr quint32 FallbackInkColour = 0xFF0000;
inline constexpr quint32 FallbackBackgroundColour = 0xFFFFFF;

ScreenColours ReadScreenColours(const IniFile& settings);
// Write the colour as a decimal number; false when the file could not be written.
bool WriteInkColour(IniFile& settings, quint32 colour);
bool WriteBackgroundColour(IniFile& settings, quint32 colour);

// Double: only a leading 'Y' counts.
bool ReadDoubleSize(const IniFile& settings);
bool WriteDoubleSize(IniFile& settings, bool on);

// Colour number 0x00BBGGRR <-> opaque 0xAARRGGBB as images use it.
constexpr quint32 ColourNumberToArgb(quint32 bgr) {
  return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
constexpr quint32 ArgbToColourNumber(quint32 argb) {
  return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
}

}  // namespace dalvo
