// Docking rules of the status history window.
#include "desktop/StatusDocking.h"

#include <cstdlib>

namespace dalvo {

namespace {
// Decides whether the history window lies close enough to the main window to dock, and computes
// the rectangle it then takes. CheckDocking compares edges and returns a side with two alignment
// flags; SnapToMain turns that result into exact coordinates, while TogglePlacement works without
// either. Far edges are computed as position plus size, because QRect::right() and bottom() give
// one pixel less.
bool near(int a, int b) { return std::abs(a - b) <= kSnapDistance; }
}  // namespace

Docking CheckDocking(const QRect& s, const QRect& m) {
  Docking d;
  const int sBottom = s.y() + s.height();
  const int mBottom = m.y() + m.height();
  const int sRight = s.x() + s.width();
  const int mRight = m.x() + m.width();
  if (near(sBottom, m.y()))
    d.side = DockSide::Above;
  else if (near(s.y(), mBottom))
    d.side = DockSide::Below;
  else if (near(sRight, m.x()))
    d.side = DockSide::Left;
  else if (near(s.x(), mRight))
    d.side = DockSide::Right;
  else
    return d;

  if (d.side == DockSide::Above || d.side == DockSide::Below) {
    // The side counts only while the windows overlap or touch along it: with main at x 100 and 400
    // wide, a history window 200 wide docks for x from -100 to 500.
    if (s.x() < m.x() - s.width() || s.x() > m.x() + m.width()) return Docking{};
    d.alignStart = near(s.x(), m.x());
    d.alignEnd = near(sRight, mRight);
  } else {
    if (s.y() < m.y() - s.height() || s.y() > m.y() + m.height()) return Docking{};
    d.alignStart = near(s.y(), m.y());
    d.alignEnd = near(sBottom, mBottom);
  }
  return d;
}

QRect SnapToMain(const QRect& history, const QRect& m, const Docking& d) {
  QRect s = history;
  switch (d.side) {
    case DockSide::None:
      return s;
    case DockSide::Above:
      s.moveTop(m.y() - s.height());
      break;
    case DockSide::Below:
      s.moveTop(m.y() + m.height());
      break;
    case DockSide::Left:
      s.moveLeft(m.x() - s.width());
      break;
    case DockSide::Right:
      s.moveLeft(m.x() + m.width());
      break;
  }
  if (d.side == DockSide::Above || d.side == DockSide::Below) {
    if (d.alignStart) {
      s.moveLeft(m.x());
      // Only the size along the shared edge changes, so the flush position set in the switch stays
      // valid.
      if (d.alignEnd) s.setWidth(m.width());
    } else if (d.alignEnd) {
      s.moveLeft(m.x() + m.width() - s.width());
    }
  } else {
    if (d.alignStart) {
      s.moveTop(m.y());
      if (d.alignEnd) s.setHeight(m.height());
    } else if (d.alignEnd) {
      s.moveTop(m.y() + m.height() - s.height());
    }
  }
  return s;
}

QRect TogglePlacement(const QRect& s, const QRect& m, int screenHeight) {
  // The comparison is strict: with 280 pixels left below, a height of 279 goes there and 280 does
  // not.
  if (s.height() < screenHeight - m.y() - m.height()) return QRect(m.x(), m.y() + m.height(), m.width(), s.height());
  if (s.height() < m.y()) return QRect(m.x(), m.y() - s.height(), m.width(), s.height());
  return s;
}

}  // namespace dalvo
