// The window's choice of graph set and the configuration dialog's place.
#include "graphs/GraphSetChoice.h"

#include <algorithm>

#include "graphs/GraphSet.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {
const QString kSection = QString::fromLatin1(kGraphUSection);
constexpr int kDefaultSetupPosition = 50;
}  // namespace

int ReadLastGraphSet(const IniFile& settings) {
  const int n = settings.readInteger(kSection, QStringLiteral("LastGrSet"), 1);
  // Keeps the result a valid set number whatever the settings hold: 0 and 41 both give 1.
  return n < 1 || n > kGraphSetCount ? 1 : n;
}

bool WriteLastGraphSet(IniFile& settings, int number) {
  return settings.writeInteger(kSection, QStringLiteral("LastGrSet"), number);
}

QPoint ReadSetupPosition(const IniFile& settings) {
  return {settings.readInteger(kSection, QStringLiteral("SetupLeft"), kDefaultSetupPosition),
          settings.readInteger(kSection, QStringLiteral("SetupTop"), kDefaultSetupPosition)};
}

// Both coordinates go into a single writeKeys call, whose result covers the pair.
bool WriteSetupPosition(IniFile& settings, const QPoint& position) {
  return settings.writeKeys(kSection, {{QStringLiteral("SetupLeft"), QString::number(position.x())},
                                       {QStringLiteral("SetupTop"), QString::number(position.y())}});
}

QPoint ConfigDialogPosition(QPoint stored, QSize dialog, int windowWidth, QSize screen) {
  QPoint at = stored;
  // With a screen 1920 wide and a graph window 800 wide, a stored 2000 becomes 1120; exactly 1920
  // is not moved.
  if (at.x() > screen.width()) at.setX(screen.width() - windowWidth);
  if (at.y() > screen.height()) at.setY(screen.height() - dialog.height());
  // Clamping comes last because the steps above can go negative: a 1000 wide window on an 800 wide
  // screen turns 900 into -200, which ends as 0.
  return {std::max(0, at.x()), std::max(0, at.y())};
}

}  // namespace dalvo
