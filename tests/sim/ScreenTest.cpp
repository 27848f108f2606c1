// The instrument's display: the band format of the image, readable pages drawn from the
// instrument's state, and keys that move between them.
#include <gtest/gtest.h>

#include "sim/InstrumentScreen.h"
#include "sim/Scenarios.h"

namespace dalvo::sim {
namespace {

// Pixel (x, y) of a band-format image: byte x + 128 * (y / 8), bit y % 8, 1 = ink.
bool ink(const QByteArray& image, int x, int y) { return (std::uint8_t(image[x + 128 * (y / 8)]) >> (y % 8)) & 1; }

class ScreenTest : public ::testing::Test {
 protected:
  VirtualClock clock_{45000.5};  // noon
  std::unique_ptr<Instrument> instrument_ = makeScenario("demo", clock_);
  InstrumentScreen screen_{*instrument_};
};

TEST_F(ScreenTest, ImageUsesEightBandsWithTheTopPixelInBitZero) {
  const QByteArray image = screen_.image();
  ASSERT_EQ(image.size(), 1024);
  // The title line is drawn inverted: a solid bar with the text cut out. The first glyph 'D'
  // has a full-height left stroke, rows 0..6, so column 1 keeps ink only in the band's row 7.
  EXPECT_EQ(std::uint8_t(image[1]), 0x80);
  EXPECT_TRUE(ink(image, 0, 0));
  EXPECT_TRUE(ink(image, 127, 7));
  // 'D' has ink on its top row at columns 1..3 and background at column 4, rows 1..5 ink at 5.
  EXPECT_FALSE(ink(image, 1 + 2, 0));
  EXPECT_TRUE(ink(image, 1 + 3, 0));
  EXPECT_FALSE(ink(image, 1 + 4, 3));
  // The bottom band (channel values) is ordinary text on background.
  EXPECT_FALSE(ink(image, 127, 63));
}

TEST_F(ScreenTest, ValuesPageShowsTheRecordingAndItsLatestReadings) {
  const QStringList text = screen_.text();
  ASSERT_EQ(text.size(), 8);
  EXPECT_EQ(text[0], "*DALVO-2.5    12:00:00");
  EXPECT_EQ(text[1], "REC P4 10S N=4321");  // every 10 s since midnight
  EXPECT_TRUE(text[2].startsWith("A1D1")) << text[2].toStdString();
  EXPECT_TRUE(text[2].endsWith("~C")) << text[2].toStdString();
  EXPECT_TRUE(text[4].startsWith("A1D3")) << text[4].toStdString();
  EXPECT_TRUE(text[4].endsWith("%")) << text[4].toStdString();
  EXPECT_TRUE(text[6].startsWith("A33D1")) << text[6].toStdString();
  // Time passes on the screen as on the clock.
  clock_.advance(20'000);
  EXPECT_EQ(screen_.text()[0], "*DALVO-2.5    12:00:20");
}

TEST_F(ScreenTest, KeysMoveThroughTheMenuAndItsPages) {
  screen_.press(Key::Menu);
  QStringList text = screen_.text();
  EXPECT_EQ(text[0], "*MENU");
  EXPECT_EQ(text[1], "* VALUES");
  const QByteArray menu = screen_.image();
  screen_.press(Key::Down);
  text = screen_.text();
  EXPECT_EQ(text[1], " VALUES");
  EXPECT_EQ(text[2], "* PROCESSES");
  EXPECT_NE(screen_.image(), menu);

  screen_.press(Key::Enter);
  EXPECT_EQ(screen_.page(), ScreenPage::Processes);
  text = screen_.text();
  EXPECT_EQ(text[0], "*PROCESSES N=4");
  EXPECT_TRUE(text[1].startsWith(" 4 ")) << text[1].toStdString();  // newest first
  EXPECT_TRUE(text[1].endsWith("REC")) << text[1].toStdString();
  EXPECT_TRUE(text[4].endsWith("2000")) << text[4].toStdString();

  screen_.press(Key::Back);
  EXPECT_EQ(screen_.page(), ScreenPage::Menu);
  screen_.press(Key::Cancel);
  EXPECT_EQ(screen_.page(), ScreenPage::Values);

  // Keys of the remote keypad with Alt: page down on the values, straight back from the menu.
  screen_.press(Key::AltMenu);
  EXPECT_EQ(screen_.page(), ScreenPage::Menu);
  screen_.press(Key::AltCancel);
  EXPECT_EQ(screen_.page(), ScreenPage::Values);
  const int before = screen_.contrast();
  screen_.press(Key::ContrastUp);
  EXPECT_EQ(screen_.contrast(), before + 1);
  screen_.press(200);  // unknown: nothing happens
  EXPECT_EQ(screen_.page(), ScreenPage::Values);
}

TEST_F(ScreenTest, TheMenuStopsAndStartsARecording) {
  for (std::uint8_t key : {Key::Menu, Key::Down, Key::Down}) screen_.press(key);
  EXPECT_EQ(screen_.text()[3], "* STOP RECORDING");
  screen_.press(Key::Enter);
  EXPECT_EQ(instrument_->recording(), nullptr);
  EXPECT_TRUE(screen_.text()[1].startsWith("END P4"));

  for (std::uint8_t key : {Key::Menu, Key::Enter}) screen_.press(key);  // the cursor stayed on it
  ASSERT_NE(instrument_->recording(), nullptr);
  EXPECT_EQ(instrument_->processes().size(), 5u);
  EXPECT_EQ(instrument_->recording()->adapters.size(), 2u);
}

TEST(KeypadTest, FirmwareAfterTheTwentiethOfMarch2013HasAKeypad) {
  VirtualClock clock;
  Instrument in(clock);
  const struct { int day, month, year, packed; bool keypad; } cases[] = {
      {20, 3, 13, 6772, false}, {21, 3, 13, 6773, true}, {12, 2, 11, 5708, false}, {15, 6, 19, 9935, true}};
  for (const auto& c : cases) {
    in.setFirmwareDate(c.day, c.month, c.year);
    EXPECT_EQ(in.packedFirmwareDate(), c.packed) << c.day << "." << c.month << "." << c.year;
    EXPECT_EQ(in.hasKeypad(), c.keypad) << c.day << "." << c.month << "." << c.year;
  }
  in.setFirmwareDigits("051319");  // month 13, sent as given
  EXPECT_EQ(in.firmwareDigits(), QByteArray("051319"));
}

TEST(ScreenEmptyTest, InstrumentWithoutProcessesSaysSo) {
  VirtualClock clock;
  const auto in = makeScenario("empty", clock);
  InstrumentScreen screen(*in);
  EXPECT_EQ(screen.text()[1], "NO PROCESSES");
  for (std::uint8_t key : {Key::Down, Key::AltDown, Key::Right}) screen.press(key);  // nothing to scroll
  EXPECT_EQ(screen.text()[1], "NO PROCESSES");
}

}  // namespace
}  // namespace dalvo::sim
