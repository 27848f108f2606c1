// Which graph set a multi-column graph window opens with, and where its configuration dialog
// sits: keys of section FormGraphU of the program settings file.
#pragma once
#include <QPoint>
#include <QSize>

namespace dalvo {

class IniFile;

inline constexpr char kGraphUSection[] = "FormGraphU";

// LastGrSet: the set picked last; 1 when absent or outside 1..40.
int ReadLastGraphSet(const IniFile& settings);
bool WriteLastGraphSet(IniFile& settings, int number);

// SetupLeft and SetupTop: the configuration dialog's last position, 50 and 50 by default.
QPoint ReadSetupPosition(const IniFile& settings);
bool WriteSetupPosition(IniFile& settings, const QPoint& position);
// The configuration dialog at its stored place, pulled back onto the screen: a left edge beyond
// the screen moves left by the width of the graph window that opens it (`windowWidth`, as the
// dialog has always been placed), a top edge below the screen puts the dialog's bottom edge on
// the screen's bottom; negative values become 0.
QPoint ConfigDialogPosition(QPoint stored, QSize dialog, int windowWidth, QSize screen);

}  // namespace dalvo
