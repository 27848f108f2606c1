// Start-up rules of the main window that need no display: folder creation with its question,
// the stored window geometry pulled onto the screen, the port number rule and the start counter.
#pragma once
#include <QMargins>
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

// Geometry of the main window from section FormMain: `rect` holds the frame's top left corner
// and the size inside the frame (both as stored). The window with its frame (title bar and
// borders, `frame`) lies wholly inside `available`, the screen less its panels, also when the
// stored place comes from a larger screen; it is never smaller than `minimum`. Without a stored
// place it takes half the area's width and height in its bottom right corner.
WindowPlacement PlaceMainWindow(const IniFile& settings, const QRect& available, QSize minimum,
                                const QMargins& frame = {});

// `window` (frame included) moved and shrunk to lie inside `available` as far as `minimum`
// (a size inside the frame) allows.
QRect KeepFrameInside(const QRect& window, const QRect& available, QSize minimum, const QMargins& frame);

// A stored port number outside 1..99 becomes 1.
int ValidPortNumber(int stored);

// Reads Uses (default 0), writes it back increased by one and returns the new value.
int CountStart(IniFile& settings);

}  // namespace dalvo
