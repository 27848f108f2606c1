// dalvo-cli screen against the simulated instrument: the pictures it writes, the keys it
// presses first, and the failures it reports without writing anything.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "device/screen/ScreenImage.h"
#include "device/screen/ScreenSettings.h"
#include "device/screen/ScreenPicture.h"
#include "platform/IniFile.h"
#include "sim/InstrumentScreen.h"
#include "sim/Scenarios.h"
#include "support/CliRunner.h"
#include "support/TempDir.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// The demo instrument's screen after `keys`, as the window draws it in `colours`.
QImage expectedPicture(std::initializer_list<std::uint8_t> keys, bool doubleSize, ScreenColours colours) {
  // The expected picture comes from a fresh demo instrument in this process, with no command or
  // port in between. A mismatch therefore means that the command read another screen or drew it
  // differently.
  VirtualClock clock{45000.5};
  auto instrument = sim::makeScenario("demo", clock);
  sim::InstrumentScreen screen(*instrument);
  // The order matters: a key acts on the screen that the key before it left.
  for (std::uint8_t k : keys) screen.press(k);
  ScreenGrid grid;
  grid.decode(screen.image());
  return ScreenPicture(grid, doubleSize, colours);
}

const ScreenColours kDefaultColours{DefaultInkColour, DefaultBackgroundColour};

}  // namespace

TEST(CliScreen, KeysArePressedBeforeTheReadAndThePngShowsTheirEffect) {
  TempDir home;
  const QString file = home.file("menu.png");
  // 77 is the code of the menu key, as the comparison with sim::Key::Menu below shows; 68 is the
  // down key.
  const CliResult r = runCli({"--home", home.path(), "--lang", "eng", "screen", "--port", "sim:demo", "--key", "77", "-o", file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The version line goes to stderr, which leaves stdout empty.
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_TRUE(r.err.contains("Dalvo-2.5 version: 15 june 2019")) << r.err.toStdString();
  // The signature shows that the content is PNG, not only the extension.
  EXPECT_TRUE(readBytes(file).startsWith("\x89PNG\r\n\x1a\n"));
  const QImage written(file, "PNG");
  ASSERT_FALSE(written.isNull());
  // Both pictures are compared as RGB32, because an image read back from a file may come in
  // another pixel format.
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expectedPicture({sim::Key::Menu}, false, kDefaultColours));

  // Two keys in turn: menu, then down moves the selection.
  const QString second = home.file("down.png");
  // The keys stand on both sides of --port, so their order on the command line must survive other
  // options between them.
  ASSERT_EQ(runCli({"--home", home.path(), "screen", "--key", "77", "--port", "sim", "--key", "68", "-o", second}).exitCode, 0);
  EXPECT_EQ(QImage(second, "PNG").convertToFormat(QImage::Format_RGB32),
            expectedPicture({sim::Key::Menu, sim::Key::Down}, false, kDefaultColours));
}

TEST(CliScreen, BmpInTheWindowsColoursAndSize) {
  TempDir home;
  IniFile settings(home.file("Dalvo25.ini"));
  settings.writeString("Screenshot", "Double", "Yes");
  // The colour is a decimal number with red in its lowest byte: 255 is 0x0000FF and is drawn as
  // pure red.
  settings.writeString("Screenshot", "PenColor", "255");
  // Text that is no number must give the fallback background, seen as white below, and must not
  // stop the command.
  settings.writeString("Screenshot", "BackgroundColor", "not a colour");
  // The upper-case extension shows that the format is chosen without regard to case.
  const QString file = home.file("shot.BMP");
  const CliResult r = runCli({"--home", home.path(), "screen", "--port", "sim:demo", "--key", "77", "-o", file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(readBytes(file).startsWith("BM"));
  const QImage written(file, "BMP");
  // Twice the plain size of 132 by 68.
  ASSERT_EQ(written.size(), QSize(264, 136));
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
            expectedPicture({sim::Key::Menu}, true, {0x0000FF, FallbackBackgroundColour}));
  EXPECT_EQ(QColor(written.pixel(1, 1)), QColor(Qt::red));
  EXPECT_EQ(QColor(written.pixel(2, 2)), QColor(Qt::white));
}

TEST(CliScreen, FailuresWriteNothingAndSayWhy) {
  TempDir home;
  const QString file = home.file("out.png");
  struct Case {
    QStringList args;
    int exitCode;
    const char* message;
  };
  // Code 2 marks a command line that is refused, code 1 a run that failed. Key codes are single
  // bytes, so 256 is the first number out of range, and names such as "up" are not taken.
  const Case cases[] = {
      {{"screen", "-o", file}, 2, "--port PORT is required"},
      {{"screen", "--port", "sim"}, 2, "needs -o"},
      {{"screen", "--port", "sim", "-o", home.file("out.jpg")}, 2, ".png or .bmp"},
      {{"screen", "--port", "sim", "--key", "256", "-o", file}, 2, "key code"},
      {{"screen", "--port", "sim", "--key", "up", "-o", file}, 2, "key code"},
      {{"screen", "--port", "sim", "extra", "-o", file}, 2, "wrong number"},
      {{"screen", "--port", "sim:wrap", "--key", "77", "-o", file}, 1, "firmware has no keypad"},
      {{"screen", "--port", "sim:no-such", "-o", file}, 1, "No link with the registrar"},
      {{"screen", "--port", "0", "-o", file}, 1, "No port with number 0"},
      {{"screen", "--port", "sim", "-o", home.file("missing/folder/out.png")}, 1, "Can't write file"},
  };
  // The cases share one home and one target, so a case that wrote the file would also fail the
  // cases after it.
  for (const Case& c : cases) {
    // English is forced because the messages are compared in English; the default language is
    // Russian.
    const CliResult r = runCli(QStringList{"--home", home.path(), "--lang", "eng"} + c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file)) << c.args.join(' ').toStdString();
  }
  // The screen itself still works without keys on old firmware.
  EXPECT_EQ(runCli({"--home", home.path(), "screen", "--port", "sim:wrap", "-o", file}).exitCode, 0);
  // Without the Double setting the picture has its plain size. This is also the first run here
  // that may create the file.
  EXPECT_EQ(QImage(file, "PNG").size(), QSize(132, 68));
}
