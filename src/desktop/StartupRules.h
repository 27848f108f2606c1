// Start-up rules of the main window that need no display: folder creation with its question,
// the stored window geometry pulled onto the screen, the port number rule and the start counter.
#pragma once
#include <QRect>
#include <QSize>
#include <QString>

namespace dalvo {

class IniFile;
class Prompter;

enum class FolderState { Existed, Created, Missing };

// Makes sure `path` exists. On failure asks (Retry/Cancel, Cancel default) with the message
// naming `shownPath`; Cancel gives Missing.
FolderState EnsureFolder(const QString& path, const QString& shownPath, Prompter& prompter);

struct WindowPlacement {
  QRect rect;
  bool maximized = false;
};

// Geometry of the main window from section FormMain on a screen of size `screen`; the window
// is never smaller than `minimum`.
WindowPlacement PlaceMainWindow(const IniFile& settings, QSize screen, QSize minimum);

// A stored port number outside 1..99 becomes 1.
int ValidPortNumber(int stored);

// Reads Uses (default 0), writes it back increased by one and returns the new value.
int CountStart(IniFile& settings);

}  // namespace dalvo
