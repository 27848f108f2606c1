// The keypad's Alt latch.
#include "device/screen/ScreenKeypad.h"

namespace dalvo {

// Maps a button to its key code; with Alt down M gives 1, and the next M gives 77 again.
std::optional<int> KeypadState::press(ScreenKey key) {
  if (key == ScreenKey::Alt) {
    alt_ = !alt_;
    return std::nullopt;
  }
  const ScreenKeyInfo& info = KeyInfo(key);
  if (info.code < 0) return std::nullopt;
  const int code = alt_ ? info.altCode : info.code;
  alt_ = false;
  return code;
}

}  // namespace dalvo
