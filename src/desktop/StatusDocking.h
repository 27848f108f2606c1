// Where the status history window goes: shown below or above the main window when there is
// room, and snapped flush against an edge of the main window it was dropped near.
// Rectangles are outer window rectangles (x, y, width, height).
#pragma once
#include <QRect>

namespace dalvo {

enum class DockSide { None, Above, Below, Left, Right };

struct Docking {
  DockSide side = DockSide::None;
  bool alignStart = false;  // left edges (top edges for Left/Right) aligned as well
  bool alignEnd = false;    // right edges (bottom edges for Left/Right) aligned as well
  friend bool operator==(const Docking&, const Docking&) = default;
};

// Edges closer than this many pixels (inclusive) count as near.
inline constexpr int kSnapDistance = 9;

// The docking a window at `history` would get next to `main`.
Docking CheckDocking(const QRect& history, const QRect& main);
// `history` moved (and, for aligned ends, resized) flush against `main`.
QRect SnapToMain(const QRect& history, const QRect& main, const Docking& docking);
// Placement when the history window is toggled: directly below the main window when it fits
// above the screen's bottom, else directly above when it fits, else where it is.
QRect TogglePlacement(const QRect& history, const QRect& main, int screenHeight);

}  // namespace dalvo
