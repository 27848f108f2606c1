// What one redraw of the screen window costs: decoding the image, drawing the picture at single
// and double size, and writing Screenshot.bmp.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "device/screen/ScreenImage.h"
#include "device/screen/ScreenSettings.h"
#include "device/screen/ScreenPicture.h"

using namespace dalvo;

namespace {

QByteArray patternImage() {
  QByteArray image(ScreenGrid::ImageSize, '\0');
  // As 37 is odd, the product modulo 256 passes through all 256 byte values before repeating; k =
  // 7 gives 259, stored as 3.
  for (int k = 0; k < image.size(); ++k) image[k] = char(k * 37);
  return image;
}

const ScreenColours kColours{DefaultInkColour, DefaultBackgroundColour};

void BM_DecodeAndDraw(benchmark::State& state) {
  const QByteArray image = patternImage();
  const bool doubleSize = state.range(0) != 0;
  for (auto _ : state) {
    // A new grid per iteration makes every decode start from the same state, while the image bytes
    // are prepared outside the timing.
    ScreenGrid grid;
    grid.decode(image);
    benchmark::DoNotOptimize(ScreenPicture(grid, doubleSize, kColours));
  }
}
BENCHMARK(BM_DecodeAndDraw)->Arg(0)->Arg(1);

void BM_WriteBitmap(benchmark::State& state) {
  QTemporaryDir dir;
  ScreenGrid grid;
  grid.decode(patternImage());
  // The picture is drawn before the loop, so only writing it to the same path is timed; argument 0
  // means single size and 1 double.
  const QImage picture = ScreenPicture(grid, state.range(0) != 0, kColours);
  const QString path = dir.filePath(QStringLiteral("Screenshot.bmp"));
  for (auto _ : state) benchmark::DoNotOptimize(WriteScreenPicture(picture, path, "BMP"));
}
BENCHMARK(BM_WriteBitmap)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
