// Reading and writing the screen window's settings with their fallbacks.
#include "device/screen/ScreenSettings.h"

#include "platform/IniFile.h"

namespace dalvo {

namespace {
const QString kPenColor = QStringLiteral("PenColor");
const QString kBackgroundColor = QStringLiteral("BackgroundColor");
const QString kDouble = QStringLiteral("Double");

// A stored colour must be a whole number that names an RGB colour; anything else (text, a
// negative or a too large number) gives the fallback.
quint32 readColour(const IniFile& settings, const QString& key, quint32 defaultColour, quint32 fallback) {
  int value = 0;
  if (!parseIntStrict(settings.readString(ScreenSettingsSection, key, QString::number(defaultColour)), value))
    return fallback;
  return value >= 0 && value <= 0xFFFFFF ? quint32(value) : fallback;
}
}  // namespace

ScreenColours ReadScreenColours(const IniFile& settings) {
  return {readColour(settings, kPenColor, DefaultInkColour, FallbackInkColour),
          readColour(settings, kBackgroundColor, DefaultBackgroundColour, FallbackBackgroundColour)};
}

bool WriteInkColour(IniFile& settings, quint32 colour) {
  return settings.writeInteger(ScreenSettingsSection, kPenColor, int(colour & 0xFFFFFF));
}

bool WriteBackgroundColour(IniFile& settings, quint32 colour) {
  return settings.writeInteger(ScreenSettingsSection, kBackgroundColor, int(colour & 0xFFFFFF));
}

bool ReadDoubleSize(const IniFile& settings) {
  return settings.readLeadingY(ScreenSettingsSection, kDouble, QStringLiteral("N"));
}

bool WriteDoubleSize(IniFile& settings, bool on) {
  return settings.writeString(ScreenSettingsSection, kDouble, on ? QStringLiteral("Yes") : QStringLiteral("No"));
}

}  // namespace dalvo
