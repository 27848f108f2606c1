// The application for chart tests (fonts need one; a widget application, because the window
// tests of the same program need that) and pixel helpers for rendered charts.
#pragma once
#include <QApplication>
#include <QImage>

#include "graphs/chart/Chart.h"

namespace dalvo::test {

inline void ensureGuiApplication() {
  static int argc = 1;
  static char name[] = "test_graphs";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// Pixels of `color` in column x between the plot's top and bottom.
inline int colorPixelsInColumn(const QImage& image, int x, const QRect& plot, QRgb color) {
  int n = 0;
  for (int y = plot.top(); y <= plot.bottom(); ++y)
    if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++n;
  return n;
}

// Topmost row of `color` in column x within the plot, -1 when none.
inline int topmostColorRow(const QImage& image, int x, const QRect& plot, QRgb color) {
  for (int y = plot.top(); y <= plot.bottom(); ++y)
    if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) return y;
  return -1;
}

}  // namespace dalvo::test
