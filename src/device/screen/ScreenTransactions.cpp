// Screen reads and key presses on the protocol.
#include "device/screen/ScreenTransactions.h"

#include "device/protocol/Protocol.h"

namespace dalvo {

// Pairs a protocol call with the step that must follow it, which runs even when the call failed.
std::optional<QByteArray> ReadScreenImage(DeviceProtocol& protocol) {
  const bool ok = protocol.ReadScreen();
  protocol.FinishExchange();
  if (!ok) return std::nullopt;
  // Copies the bytes, so the result does not depend on the receive buffer.
  return QByteArray(reinterpret_cast<const char*>(protocol.Receive().Bytes.data()), ScreenImageSize);
}

bool PressScreenKey(DeviceProtocol& protocol, int code) {
  const bool ok = protocol.PressKey(quint8(code));
  protocol.WaitPumping(KeySettleMs);
  return ok;
}

}  // namespace dalvo
