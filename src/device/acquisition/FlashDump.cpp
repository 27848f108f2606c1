// DumpFlash. The file is written unbuffered, so a failed write is known at once and can be
// undone before the user's Retry writes the block again.
#include "device/acquisition/FlashDump.h"

#include <QFile>

#include "device/acquisition/DeviceObserver.h"
#include "device/protocol/Protocol.h"

namespace dalvo {

namespace {
constexpr int kProgressStep = 16;
}  // namespace

void DumpFlash(AcquisitionServices& services, AcquisitionState& state) {
  DeviceProtocol& protocol = services.protocol;
  protocol.ClearCancel();
  QFile file(services.paths.flashDump());
  auto giveUp = [&](PassOutcome how) {
    file.close();
    file.remove();
    protocol.ShowActivity(LinkActivity::Quiet);
    if (how == PassOutcome::WriteFailed) state.mode = ReadMode::CheckNewData;
    services.FinishAcquisition();
    state.EndPass(how);
  };
  while (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    if (!services.AskRetryWrite()) {
      state.mode = ReadMode::CheckNewData;
      services.FinishAcquisition();
      state.EndPass(PassOutcome::WriteFailed);
      return;
    }
  }
  services.observer.progressStart(FlashBlockCount);
  protocol.ShowActivity(LinkActivity::Busy);
  for (int i = 0; i < FlashBlockCount; ++i) {
    if (i % kProgressStep == 0) {
      protocol.ShowStage(LinkStage::DataRead);
      services.observer.progressSet(i);
    }
    protocol.Receive().Reset();
    if (protocol.Cancelled()) return giveUp(PassOutcome::Cancelled);
    while (!protocol.ReadFlashBlock(i))
      if (protocol.NoLink() || protocol.Cancelled())
        return giveUp(protocol.Cancelled() ? PassOutcome::Cancelled : PassOutcome::LinkLost);
    const qint64 at = qint64(i) * MemoryBlockSize;
    while (file.write(reinterpret_cast<const char*>(protocol.Receive().Bytes.data()), MemoryBlockSize) != MemoryBlockSize) {
      file.resize(at);
      if (!services.AskRetryWrite()) return giveUp(PassOutcome::WriteFailed);
    }
  }
  protocol.ShowActivity(LinkActivity::Quiet);
  file.close();
  state.mode = ReadMode::CheckNewData;
  services.FinishAcquisition();
  state.EndPass(PassOutcome::Completed);
}

}  // namespace dalvo
