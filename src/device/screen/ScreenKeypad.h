// The instrument's remote keypad: twelve buttons, the latching Alt and the key codes each
// button sends with and without it.
#pragma once
#include <array>
#include <optional>

namespace dalvo {

// In the keypad's order: three columns, four rows, left to right, top to bottom.
enum class ScreenKey { M, B, Pwr, Alt, U, RUp, L, F, R, C, D, RDn };

struct ScreenKeyInfo {
  ScreenKey key;
  const char* objectName;  // the button's name in the window
  int code;                // -1: sends nothing
  int altCode;             // sent while Alt is down
};

inline constexpr std::array<ScreenKeyInfo, 12> ScreenKeys{{
    {ScreenKey::M, "SpeedButtonM", 77, 1},
    {ScreenKey::B, "SpeedButtonB", 66, 3},
    {ScreenKey::Pwr, "SpeedButtonPwr", -1, -1},
    {ScreenKey::Alt, "SpeedButtonAlt", -1, -1},
    {ScreenKey::U, "SpeedButtonU", 85, 8},
    {ScreenKey::RUp, "SpeedButtonRUp", 6, 4},
    {ScreenKey::L, "SpeedButtonL", 76, 10},
    {ScreenKey::F, "SpeedButtonF", 70, 70},
    {ScreenKey::R, "SpeedButtonR", 82, 11},
    {ScreenKey::C, "SpeedButtonC", 67, 2},
    {ScreenKey::D, "SpeedButtonD", 68, 9},
    {ScreenKey::RDn, "SpeedButtonRDn", 7, 5},
}};

inline const ScreenKeyInfo& KeyInfo(ScreenKey key) { return ScreenKeys[std::size_t(key)]; }

// The keypad's one piece of state: Alt stays down until pressed again or used by a key.
class KeypadState {
 public:
  bool altDown() const { return alt_; }
  // The code to send for a button, if any. Alt toggles itself; a key that sends a code uses
  // Alt's code while it is down and releases it; Pwr sends nothing and leaves Alt as it is.
  std::optional<int> press(ScreenKey key);

 private:
  bool alt_ = false;
};

}  // namespace dalvo
