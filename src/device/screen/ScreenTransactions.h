// What the screen window and dalvo-cli screen ask of the instrument, run on the thread that
// owns the protocol: the version (for the keypad), a screen read and a key press.
#pragma once
#include <QByteArray>
#include <optional>

namespace dalvo {

class DeviceProtocol;

// The instrument needs this long after a key before its screen shows the key's effect.
inline constexpr int KeySettleMs = 150;

// Reads the firmware version as the link timer does, one step every 100 ms until the reply was
// taken or given up. True when a version was accepted; the protocol keeps its date.
bool ReadVersionNow(DeviceProtocol& protocol);

// ReadScreen, then what ends every read: the time of the last read is shown and the step
// counter is reset. The 1024 image bytes, or nothing when the read failed.
std::optional<QByteArray> ReadScreenImage(DeviceProtocol& protocol);

// PressKey, then the pause the instrument needs before its screen is read again. True when the
// instrument echoed the key.
bool PressScreenKey(DeviceProtocol& protocol, int code);

}  // namespace dalvo
