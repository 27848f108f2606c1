// The screen window's logic without a display: decoding the image into the framed pixel grid,
// the keypad's codes and Alt latch, the four layouts and the settings with their fallbacks.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "device/screen/ScreenImage.h"
#include "device/screen/ScreenKeypad.h"
#include "device/screen/ScreenLayout.h"
#include "device/screen/ScreenSettings.h"
#include "platform/IniFile.h"
#include "sim/InstrumentScreen.h"
#include "sim/Scenarios.h"
#include "support/TempDir.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The inked pixels of the grid that are not part of its frame.
Pixels pictureInk(const ScreenGrid& grid) {
  Pixels lit;
  // The walk starts one cell in from the border, so the blank gap beside the frame is searched
  // too: stray ink there ends up in the set and fails a comparison with the expected pixels.
  for (int c = 1; c < ScreenGrid::Columns - 1; ++c)
    for (int r = 1; r < ScreenGrid::Rows - 1; ++r)
      if (grid.ink(c, r)) lit.insert({c, r});
  return lit;
}

// Looks at the outermost row or column on each side and ignores what lies within. Together with
// pictureInk, which looks at the cells inside the border, it covers the whole grid.
bool frameIsWhole(const ScreenGrid& grid) {
  for (int c = 0; c < ScreenGrid::Columns; ++c)
    if (!grid.ink(c, 0) || !grid.ink(c, ScreenGrid::Rows - 1)) return false;
  for (int r = 0; r < ScreenGrid::Rows; ++r)
    if (!grid.ink(0, r) || !grid.ink(ScreenGrid::Columns - 1, r)) return false;
  return true;
}

// Builds an image of the right size that is zero but for one byte; index must be below
// ScreenGrid::ImageSize. The cast keeps the bit pattern of values above 127.
QByteArray imageWith(int index, quint8 value) {
  QByteArray image(ScreenGrid::ImageSize, '\0');
  image[index] = char(value);
  return image;
}

}  // namespace

TEST(ScreenGrid, NewGridAndZeroImageShowOnlyTheFrame) {
  ScreenGrid grid;
  EXPECT_TRUE(frameIsWhole(grid));
  EXPECT_TRUE(pictureInk(grid).empty());

  // Puts ink into the grid first, so that the zero image has something to clear. On a fresh grid a
  // decode that merely adds ink would pass as well.
  grid.decode(imageWith(5, 0xFF));
  ASSERT_TRUE(grid.decode(QByteArray(ScreenGrid::ImageSize, '\0')));
  EXPECT_TRUE(frameIsWhole(grid));
  EXPECT_TRUE(pictureInk(grid).empty());
}

TEST(ScreenGrid, EachImageByteLightsItsColumnAndBandRows) {
  struct Case {
    int index;
    quint8 value;
    Pixels lit;
  };
  // A byte's column is index % 128 + 2 and its first row 8 * (index / 128) + 2; bit b lies b rows
  // further down. Byte 1023 gives column 127 + 2 = 129 and rows 58 to 65. Byte 131 gives column 5,
  // where bits 1 and 4 are rows 8 + 1 + 2 = 11 and 8 + 4 + 2 = 14.
  const Case cases[] = {
      {0, 0x01, {{2, 2}}},
      {127, 0x80, {{129, 9}}},
      {1023, 0xFF, {{129, 58}, {129, 59}, {129, 60}, {129, 61}, {129, 62}, {129, 63}, {129, 64}, {129, 65}}},
      {128 + 3, 0x12, {{5, 11}, {5, 14}}},  // second band, bits 1 and 4
  };
  for (const Case& c : cases) {
    ScreenGrid grid;
    ASSERT_TRUE(grid.decode(imageWith(c.index, c.value)));
    EXPECT_EQ(pictureInk(grid), c.lit) << "byte " << c.index;
    EXPECT_TRUE(frameIsWhole(grid));
  }
}

TEST(ScreenGrid, FullImageLeavesTheGapBetweenFrameAndPicture) {
  ScreenGrid grid;
  ASSERT_TRUE(grid.decode(QByteArray(ScreenGrid::ImageSize, char(0xFF))));
  const Pixels lit = pictureInk(grid);
  // The count alone would miss a picture shifted by one cell into the gap, so the loops below test
  // the gap's own rows and columns.
  EXPECT_EQ(lit.size(), std::size_t(128 * 64));
  for (int c = 1; c < ScreenGrid::Columns - 1; ++c) {
    EXPECT_FALSE(grid.ink(c, 1));
    EXPECT_FALSE(grid.ink(c, ScreenGrid::Rows - 2));
  }
  for (int r = 1; r < ScreenGrid::Rows - 1; ++r) {
    EXPECT_FALSE(grid.ink(1, r));
    EXPECT_FALSE(grid.ink(ScreenGrid::Columns - 2, r));
  }
}

TEST(ScreenGrid, ImageOfAnotherSizeIsRefusedAndChangesNothing) {
  ScreenGrid grid;
  ASSERT_TRUE(grid.decode(imageWith(0, 0x01)));
  // The copy is taken with one pixel lit at (2, 2). A refused image that cleared the grid would
  // lose that pixel, and one decoded in part would add ink, because the refused bytes are 0xFF.
  const ScreenGrid before = grid;
  for (int size : {0, 1023, 1025, 1026}) {
    EXPECT_FALSE(grid.decode(QByteArray(size, char(0xFF)))) << size;
    EXPECT_TRUE(grid == before) << size;
  }
}

TEST(ScreenGrid, ShowsTheSimulatedInstrumentsDisplayPixelForPixel) {
  VirtualClock clock{45000.5};
  auto instrument = sim::makeScenario("demo", clock);
  sim::InstrumentScreen screen(*instrument);
  screen.press(sim::Key::Menu);
  const QByteArray image = screen.image();
  ScreenGrid grid;
  ASSERT_TRUE(grid.decode(image));
  int mismatches = 0;
  for (int x = 0; x < 128; ++x)
    for (int y = 0; y < 64; ++y) {
      // Works from the pixel back to its bit: x = 3, y = 9 reads bit 1 of byte 3 + 128 = 131,
      // which the grid has to show at (5, 11).
      const bool ink = (quint8(image[x + 128 * (y / 8)]) >> (y % 8)) & 1;
      if (grid.ink(x + 2, y + 2) != ink) ++mismatches;
    }
  EXPECT_EQ(mismatches, 0);
  // Two blank pictures would match as well, so the comparison counts for something only if the
  // image holds a fair amount of ink.
  EXPECT_GT(pictureInk(grid).size(), 100u);
}

TEST(ScreenKeypad, EveryButtonSendsItsCodeWithAndWithoutAlt) {
  struct Case {
    ScreenKey key;
    int plain;
    int withAlt;
  };
  // F has the same code in both states, yet it uses up the latch like the other keys, which the
  // altDown check after its press shows.
  const Case cases[] = {
      {ScreenKey::M, 77, 1},  {ScreenKey::B, 66, 3},  {ScreenKey::U, 85, 8},   {ScreenKey::RUp, 6, 4},
      {ScreenKey::L, 76, 10}, {ScreenKey::F, 70, 70}, {ScreenKey::R, 82, 11},  {ScreenKey::C, 67, 2},
      {ScreenKey::D, 68, 9},  {ScreenKey::RDn, 7, 5},
  };
  for (const Case& c : cases) {
    KeypadState plain;
    EXPECT_EQ(plain.press(c.key), c.plain) << KeyInfo(c.key).objectName;
    EXPECT_FALSE(plain.altDown());

    // Alt sends no code of its own; it arms a latch that the next key reads and clears. M after
    // Alt gives 1, and M pressed once more gives 77.
    KeypadState alt;
    EXPECT_EQ(alt.press(ScreenKey::Alt), std::nullopt);
    EXPECT_TRUE(alt.altDown());
    EXPECT_EQ(alt.press(c.key), c.withAlt) << KeyInfo(c.key).objectName;
    EXPECT_FALSE(alt.altDown()) << "Alt is released by " << KeyInfo(c.key).objectName;
    EXPECT_EQ(alt.press(c.key), c.plain) << "the next press is plain again";
  }
}

TEST(ScreenKeypad, PowerSendsNothingAndKeepsAltAltTogglesItself) {
  KeypadState keypad;
  EXPECT_EQ(keypad.press(ScreenKey::Pwr), std::nullopt);
  EXPECT_FALSE(keypad.altDown());
  keypad.press(ScreenKey::Alt);
  // Power is pressed while the latch is down and must leave it down, so C still sends its Alt code
  // 2. That press clears the latch, and the two Alt presses below start from up and end there.
  EXPECT_EQ(keypad.press(ScreenKey::Pwr), std::nullopt);
  EXPECT_TRUE(keypad.altDown());
  EXPECT_EQ(keypad.press(ScreenKey::C), 2);
  keypad.press(ScreenKey::Alt);
  keypad.press(ScreenKey::Alt);
  EXPECT_FALSE(keypad.altDown());
  EXPECT_EQ(keypad.press(ScreenKey::C), 67);
}

TEST(ScreenKeypad, ButtonsAreInTheKeypadsOrder) {
  const char* names[] = {"SpeedButtonM", "SpeedButtonB", "SpeedButtonPwr", "SpeedButtonAlt",
                         "SpeedButtonU", "SpeedButtonRUp", "SpeedButtonL", "SpeedButtonF",
                         "SpeedButtonR", "SpeedButtonC", "SpeedButtonD", "SpeedButtonRDn"};
  // ScreenKeys sets the end of the loop, so names needs an entry for each of its elements.
  for (std::size_t i = 0; i < ScreenKeys.size(); ++i) {
    EXPECT_STREQ(ScreenKeys[i].objectName, names[i]);
    // A key's enum value is its index in ScreenKeys, so the enum and the table must keep the same
    // order.
    EXPECT_EQ(std::size_t(ScreenKeys[i].key), i);
  }
}

// The version number packs a date as day + month * 32 + (year - 2000) * 512. Days stay below 32
// and months below 16, so a larger number is a later date. 20 March 2013 is 20 + 96 + 6656 = 6772
// and has no keypad yet; 6773, the next day, has one.
TEST(ScreenLayout, KeypadOnlyForFirmwareAfterTwentiethMarch2013) {
  EXPECT_FALSE(FirmwareHasKeypad(0));
  EXPECT_FALSE(FirmwareHasKeypad(20 + 3 * 32 + 13 * 512));
  EXPECT_EQ(20 + 3 * 32 + 13 * 512, 6772);
  EXPECT_TRUE(FirmwareHasKeypad(6773));
  EXPECT_TRUE(FirmwareHasKeypad(15 + 6 * 32 + 19 * 512));
  EXPECT_FALSE(FirmwareHasKeypad(12 + 2 * 32 + 11 * 512));
}

TEST(ScreenLayout, FourLayoutsPlaceTheControlsAsTheTableSays) {
  struct Case {
    bool doubleSize, keypad;
    QSize window, picture;
    QPoint checkBox, keypadAt, buttons;
  };
  // Rows without a keypad leave keypadAt empty, since its position is not compared there.
  const Case cases[] = {
      {false, false, {189, 228}, {132, 68}, {36, 80}, {}, {8, 98}},
      {false, true, {189, 446}, {132, 68}, {36, 80}, {8, 96}, {8, 322}},
      {true, false, {320, 314}, {264, 136}, {96, 152}, {}, {72, 184}},
      {true, true, {320, 527}, {264, 136}, {96, 152}, {72, 176}, {72, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "double " << c.doubleSize << " keypad " << c.keypad);
    const ScreenLayout l = ScreenLayoutFor(c.doubleSize, c.keypad);
    EXPECT_EQ(l.window, c.window);
    EXPECT_EQ(l.picture, QRect(QPoint(24, 8), c.picture));
    EXPECT_EQ(l.checkBox, c.checkBox);
    // An empty panel rectangle is how a layout says that it has no keypad.
    EXPECT_EQ(l.keypadPanel.isEmpty(), !c.keypad);
    if (c.keypad) {
      EXPECT_EQ(l.keypadPanel.topLeft(), c.keypadAt);
    }
    // The four buttons are placed from one corner in steps of 32 down and 86 across: from (8, 98)
    // the pen button is at (8, 130), the background button at (94, 130) and the close button at
    // (8, 162).
    const int x = c.buttons.x(), y = c.buttons.y();
    EXPECT_EQ(l.getPicture.topLeft(), QPoint(x, y));
    EXPECT_EQ(l.penColor.topLeft(), QPoint(x, y + 32));
    EXPECT_EQ(l.backgroundColor.topLeft(), QPoint(x + 86, y + 32));
    EXPECT_EQ(l.close.topLeft(), QPoint(x, y + 64));

    // Everything lies inside the client area, and nothing overlaps.
    const QRect client(QPoint(0, 0), l.client);
    const QRect parts[] = {l.picture, l.getPicture, l.penColor, l.backgroundColor, l.close};
    for (const QRect& r : parts) EXPECT_TRUE(client.contains(r)) << r.x() << "," << r.y();
    // The addresses are compared, not the values, so two different parts with equal rectangles
    // still count as an overlap.
    for (const QRect& a : parts)
      for (const QRect& b : parts)
        if (&a != &b) {
          EXPECT_FALSE(a.intersects(b));
        }
    if (c.keypad) {
      EXPECT_TRUE(client.contains(l.keypadPanel));
      EXPECT_FALSE(l.keypadPanel.intersects(l.getPicture));
      // KeypadButtonRect takes the panel's size and not its place, so its rectangles are checked
      // against a panel moved to the origin.
      const QRect panel(QPoint(0, 0), l.keypadPanel.size());
      for (int i = 0; i < 12; ++i) {
        const QRect key = KeypadButtonRect(l.keypadPanel.size(), i);
        EXPECT_EQ(key.size(), QSize(33, 33));
        EXPECT_TRUE(panel.contains(key)) << i;
        for (int j = 0; j < i; ++j) EXPECT_FALSE(key.intersects(KeypadButtonRect(l.keypadPanel.size(), j)));
      }
    }
  }
}

TEST(ScreenSettings, ColoursAndSizeWithTheirDefaultsAndFallbacks) {
  TempDir dir;
  IniFile ini(dir.file("Dalvo25.ini"));
  struct Case {
    const char* pen;  // nullptr: key missing
    const char* background;
    quint32 ink, backgroundColour;
  };
  // A missing key and a bad text have different fallbacks: 2436127 and 15395553 when missing,
  // 0xFF0000 and 0xFFFFFF when the text is no colour number. An empty text counts as bad, not as
  // missing. Decimal, $ and 0x forms are read; 16777216 is one above the largest colour, 0xFFFFFF.
  const Case cases[] = {
      {nullptr, nullptr, 2436127, 15395553},
      {"255", "0", 0x0000FF, 0},
      {"$FF00", "0x10", 0x00FF00, 0x10},
      {"abc", "12,5", 0xFF0000, 0xFFFFFF},
      {"", "16777216", 0xFF0000, 0xFFFFFF},
      {"-1", "99999999999", 0xFF0000, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    // Clears what the previous case wrote, or a nullptr row would find an old value instead of a
    // missing key.
    ini.eraseSection("Screenshot");
    if (c.pen) ini.writeString("Screenshot", "PenColor", c.pen);
    if (c.background) ini.writeString("Screenshot", "BackgroundColor", c.background);
    const ScreenColours colours = ReadScreenColours(ini);
    EXPECT_EQ(colours.ink, c.ink) << (c.pen ? c.pen : "missing");
    EXPECT_EQ(colours.background, c.backgroundColour) << (c.background ? c.background : "missing");
  }

  ASSERT_TRUE(WriteInkColour(ini, 0x123456));
  ASSERT_TRUE(WriteBackgroundColour(ini, 0xABCDEF));
  EXPECT_EQ(ini.readString("Screenshot", "PenColor"), QString::number(0x123456));
  EXPECT_EQ(ini.readString("Screenshot", "BackgroundColor"), QString::number(0xABCDEF));
  EXPECT_EQ(ReadScreenColours(ini).ink, 0x123456u);

  struct Size {
    const char* stored;
    bool doubleSize;
  };
  // Letter case matters: "Yes" and "Y" turn double size on, "yes" does not. A missing or empty
  // value means single size.
  for (const Size& s : {Size{nullptr, false}, Size{"Yes", true}, Size{"Y", true}, Size{"yes", false},
                        Size{"No", false}, Size{"", false}}) {
    if (s.stored) ini.writeString("Screenshot", "Double", s.stored);
    else ini.deleteKey("Screenshot", "Double");
    EXPECT_EQ(ReadDoubleSize(ini), s.doubleSize) << (s.stored ? s.stored : "missing");
  }
  WriteDoubleSize(ini, true);
  EXPECT_EQ(ini.readString("Screenshot", "Double"), "Yes");
  WriteDoubleSize(ini, false);
  EXPECT_EQ(ini.readString("Screenshot", "Double"), "No");
}

TEST(ScreenSettings, ColourNumbersAreBlueGreenRed) {
  EXPECT_EQ(ColourNumberToArgb(0x0000FF), 0xFFFF0000u);  // red
  EXPECT_EQ(ColourNumberToArgb(0xFF0000), 0xFF0000FFu);  // blue
  // 2436127 is 0x252C1F, that is blue 25, green 2C and red 1F, and ARGB puts these in the reverse
  // order behind an opaque alpha.
  EXPECT_EQ(ColourNumberToArgb(2436127), 0xFF1F2C25u);
  EXPECT_EQ(ArgbToColourNumber(0xFF123456), 0x563412u);
  EXPECT_EQ(ArgbToColourNumber(ColourNumberToArgb(15395553)), 15395553u);
}
