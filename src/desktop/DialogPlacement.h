// Where a dialog opens: the Left and Top stored in its settings section, centred when none is
// stored, and pulled back when the stored place lies beyond the screen.
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace dalvo {

class IniFile;

// A left edge beyond the screen becomes screen width - window width, a top edge beyond it
// screen height - window height - 25 (clear of the task bar); negative values become 0.
QPoint DialogPosition(const IniFile& settings, const QString& section, QSize window, QSize screen);
// The same, but without a stored place the window is centred on `owner` (the main window).
QPoint DialogPosition(const IniFile& settings, const QString& section, QSize window, QSize screen, const QRect& owner);

// Writes the window's position into Left and Top of `section`.
void StoreDialogPosition(IniFile& settings, const QString& section, QPoint position);

}  // namespace dalvo
