// Screen reads and key presses on the protocol.
#include "device/screen/ScreenTransactions.h"

#include "device/protocol/Protocol.h"

namespace dalvo {

namespace {
constexpr int kVersionStepMs = 100;
// A version reply is given up after ReplyStallMs of silence; this many steps cover that.
constexpr int kVersionSteps = ReplyStallMs / kVersionStepMs + 5;
}  // namespace

bool ReadVersionNow(DeviceProtocol& protocol) {
  protocol.SetLinkState(LinkReadVersion);
  protocol.SetStepCounter(0);
  protocol.ReadVersionStep();
  for (int i = 0; i < kVersionSteps && protocol.StepCounter() > 0; ++i) {
    protocol.WaitPumping(kVersionStepMs);
    protocol.ReadVersionStep();
  }
  if (protocol.StepCounter() > 0) protocol.SetStepCounter(0);
  return protocol.LinkState() == LinkReadParams;
}

std::optional<QByteArray> ReadScreenImage(DeviceProtocol& protocol) {
  const bool ok = protocol.ReadScreen();
  protocol.ShowLastRead();
  protocol.SetStepCounter(0);
  if (!ok) return std::nullopt;
  return QByteArray(reinterpret_cast<const char*>(protocol.Receive().Bytes.data()), ScreenImageSize);
}

bool PressScreenKey(DeviceProtocol& protocol, int code) {
  const bool ok = protocol.PressKey(quint8(code));
  protocol.WaitPumping(KeySettleMs);
  return ok;
}

}  // namespace dalvo
