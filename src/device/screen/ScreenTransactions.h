// What the screen window and dalvo-cli screen ask of the instrument, run on the thread that
// owns the protocol: a screen read and a key press.
#pragma once
#include <QByteArray>
#include <optional>

namespace dalvo {

class DeviceProtocol;

// The instrument needs this long after a key before its screen shows the key's effect.
inline constexpr int KeySettleMs = 150;

// ReadScreen, then what ends every read (the protocol's FinishExchange). The 1024 image bytes, or nothing when the read failed.
std::optional<QByteArray> ReadScreenImage(DeviceProtocol& protocol);

// PressKey, then the pause the instrument needs before its screen is read again. True when the
// instrument echoed the key.
bool PressScreenKey(DeviceProtocol& protocol, int code);

}  // namespace dalvo
