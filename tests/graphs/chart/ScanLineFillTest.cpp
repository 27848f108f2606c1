// Rectangles written into scan lines must be the pixels QPainter fills for them, on every target
// and painter state the direct fill accepts, and on those it leaves to the painter.
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <random>
#include <vector>

#include "graphs/chart/ChartTestSupport.h"
#include "graphs/chart/ScanLineFill.h"

using namespace dalvo::chart;
using namespace dalvo::test;

namespace {

// The fixed rectangles are the edge cases on the 100 by 80 images: a null one, one of zero width,
// one starting left of and above the image, one running past its right and bottom edges (70 + 40 >
// 100, 50 + 40 > 80), and a single pixel.
std::vector<QRect> someRects(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<QRect> rects{QRect(), QRect(5, 5, 0, 3), QRect(-20, -5, 30, 12), QRect(70, 50, 40, 40), QRect(10, 10, 1, 1)};
  // The cast to int comes before the subtraction, as the generator's values are unsigned and would
  // wrap instead of going negative. Left edges run from -10 to 99, and widths and heights may be
  // 0.
  for (int i = 0; i < 300; ++i)
    rects.emplace_back(int(rng() % 110) - 10, int(rng() % 90) - 10, int(rng() % 12), int(rng() % 30));
  return rects;
}

TEST(ScanLineFill, FillsThePixelsThePainterFills) {
  ensureGuiApplication();
  const struct {
    const char* name;
    QImage::Format format;
    std::function<void(QPainter&)> state;
    QColor color;
    bool direct;  // the fill writes the scan lines itself
  } cases[] = {
      {"plain", QImage::Format_RGB32, [](QPainter&) {}, QColor(0x20, 0x80, 0xC0), true},
      {"premultiplied", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, QColor(Qt::red), true},
      {"with alpha", QImage::Format_ARGB32, [](QPainter&) {}, QColor(Qt::darkGreen), true},
      {"clipped", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(15, 12, 60, 41)); }, QColor(Qt::blue), true},
      {"moved", QImage::Format_RGB32, [](QPainter& p) { p.translate(7, -3); p.setClipRect(QRect(0, 0, 50, 50)); }, QColor(Qt::blue), true},
      {"moved by a fraction", QImage::Format_RGB32, [](QPainter& p) { p.translate(0.5, 0.25); }, QColor(Qt::blue), false},
      {"scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(0.7, 1.3); }, QColor(Qt::blue), false},
      {"a clip of two rectangles", QImage::Format_RGB32,
       [](QPainter& p) { p.setClipRegion(QRegion(10, 10, 20, 20) + QRegion(50, 40, 20, 20)); }, QColor(Qt::blue), false},
      {"translucent", QImage::Format_RGB32, [](QPainter&) {}, QColor(0, 0, 255, 100), true},
      {"finer than 8 bits", QImage::Format_RGB32, [](QPainter&) {}, QColor::fromRgba64(1000, 40000, 65000), true},
      {"blended", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, QColor(Qt::blue), false},
      {"other composition", QImage::Format_RGB32, [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Xor); },
       QColor(Qt::blue), false},
      {"16-bit image", QImage::Format_RGB16, [](QPainter&) {}, QColor(Qt::blue), false},
  };
  for (const auto& c : cases) {
    QImage filled(100, 80, c.format), painted(100, 80, c.format);
    // Both images start from the same tinted ground, so a missed pixel shows and blended colours
    // have something to mix with.
    filled.fill(QColor(0xF0, 0xE0, 0xD0));
    painted.fill(QColor(0xF0, 0xE0, 0xD0));
    const std::vector<QRect> rects = someRects(5);
    {
      QPainter p(&filled);
      c.state(p);
      // The decision sees the painter's state but not the colour, which is why the translucent
      // case still expects a value here.
      EXPECT_EQ(ScanLineFill::of(p).has_value(), c.direct) << c.name;
      fillRects(p, rects, c.color);
    }
    {
      QPainter p(&painted);
      c.state(p);
      // A pen would add an outline reaching one pixel past each rectangle's right and bottom
      // edges.
      p.setPen(Qt::NoPen);
      p.setBrush(c.color);
      p.drawRects(rects.data(), int(rects.size()));
    }
    // The rectangles overlap, so a translucent colour matches only if overlaps are blended as
    // often as the painter blends them.
    EXPECT_EQ(filled, painted) << c.name;
  }
}

}  // namespace
