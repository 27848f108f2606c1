// DumpFlash. The file goes through the program's write routine and replaces an older dump only
// when complete and synced; the blocks read are also kept (1 MiB at most), so the user's Retry after a
// failed write writes them again without reading the instrument again.
#include "device/acquisition/FlashDump.h"

#include <QFile>

#include <memory>

#include "platform/FileReplacement.h"

#include "device/acquisition/DeviceObserver.h"
#include "device/protocol/Protocol.h"

namespace dalvo {

namespace {
constexpr int kProgressStep = 16;
}  // namespace

void DumpFlash(AcquisitionServices& services, AcquisitionState& state) {
  DeviceProtocol& protocol = services.protocol;
  protocol.ClearCancel();
  const QString path = services.paths.flashDump();
  std::unique_ptr<FileReplacement> file;
  QByteArray blocks;
  auto giveUp = [&](PassOutcome how) {
    file.reset();  // the temporary goes
    // A dump cut short by a cancel or a lost link leaves no Flash.bin, as one that was never
    // made; after a failed write an older dump stays whole.
    if (how != PassOutcome::WriteFailed) QFile::remove(path);
    protocol.ShowActivity(LinkActivity::Quiet);
    if (how == PassOutcome::WriteFailed) state.mode = ReadMode::CheckNewData;
    services.FinishAcquisition();
    state.EndPass(how);
  };
  // A new temporary holding the blocks read so far; on failure the user chooses Retry or Cancel.
  auto startFile = [&] {
    for (;;) {
      file = std::make_unique<FileReplacement>(path);
      if (file->open() && file->write(blocks)) return true;
      services.Report(DeviceStatus::withWrite(StatusMessage::WriteFailed, file->failure()));
      if (!services.AskRetryWrite()) return false;
    }
  };
  if (!startFile()) return giveUp(PassOutcome::WriteFailed);
  blocks.reserve(qsizetype(FlashBlockCount) * MemoryBlockSize);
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
    const char* block = reinterpret_cast<const char*>(protocol.Receive().Bytes.data());
    blocks.append(block, MemoryBlockSize);
    if (!file->write(block, MemoryBlockSize)) {
      services.Report(DeviceStatus::withWrite(StatusMessage::WriteFailed, file->failure()));
      if (!services.AskRetryWrite() || !startFile()) return giveUp(PassOutcome::WriteFailed);
    }
  }
  while (!file->commit()) {
    services.Report(DeviceStatus::withWrite(StatusMessage::WriteFailed, file->failure()));
    if (!services.AskRetryWrite() || !startFile()) return giveUp(PassOutcome::WriteFailed);
  }
  protocol.ShowActivity(LinkActivity::Quiet);
  state.mode = ReadMode::CheckNewData;
  services.FinishAcquisition();
  state.EndPass(PassOutcome::Completed);
}

}  // namespace dalvo
