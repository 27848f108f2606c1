// The instrument's 128 x 64 display and keypad: pages drawn from the instrument's state (the
// newest readings, a menu, the process list, contrast, about) and the keys that move between
// them. The image is sent in eight bands of 128 column bytes, bit 0 the top pixel of a band.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dalvo::sim {

class Instrument;

// Key codes the keypad sends; the Alt variants move by pages or jump.
namespace Key {
constexpr std::uint8_t Menu = 77, Back = 66, Up = 85, Down = 68, Left = 76, Right = 82, Enter = 70, Cancel = 67;
constexpr std::uint8_t ContrastUp = 6, ContrastDown = 7;
constexpr std::uint8_t AltMenu = 1, AltCancel = 2, AltBack = 3, AltContrastUp = 4, AltContrastDown = 5;
constexpr std::uint8_t AltUp = 8, AltDown = 9, AltLeft = 10, AltRight = 11;
}  // namespace Key

enum class ScreenPage { Values, Menu, Processes, Contrast, About };

class InstrumentScreen {
 public:
  static constexpr int Width = 128;
  static constexpr int Height = 64;
  static constexpr int ImageSize = Width * Height / 8;
  static constexpr int TextColumns = 21;
  static constexpr int TextRows = 8;

  explicit InstrumentScreen(Instrument& instrument) : instrument_(instrument) {}

  // Acts on a key; unknown codes are ignored.
  void press(std::uint8_t key);
  // The screen as it is drawn now, in the band format of the ReadScreen reply.
  QByteArray image() const;
  // The eight text lines of the screen as drawn now; an inverted line starts with '*'.
  QStringList text() const;

  ScreenPage page() const { return page_; }
  int contrast() const { return contrast_; }

 private:
  struct Line {
    QString text;
    bool inverted = false;
  };
  std::vector<Line> compose() const;
  std::vector<Line> valuesPage() const;
  std::vector<Line> menuPage() const;
  std::vector<Line> processesPage() const;
  std::vector<Line> contrastPage() const;
  std::vector<Line> aboutPage() const;
  QStringList menuItems() const;
  int listLength() const;
  void scrollBy(int lines);
  void select();

  Instrument& instrument_;
  ScreenPage page_ = ScreenPage::Values;
  int menuIndex_ = 0;
  int scroll_ = 0;
  int contrast_ = 8;
};

}  // namespace dalvo::sim
