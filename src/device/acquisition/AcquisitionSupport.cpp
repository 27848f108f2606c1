// The end of a pass and the file question, shared by the process download and the flash dump.
#include "device/acquisition/AcquisitionSupport.h"

#include "device/acquisition/DeviceObserver.h"
#include "device/protocol/Protocol.h"
#include "model/Language.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

#include <algorithm>

namespace dalvo {

namespace {
constexpr MessagePair kCantCreateFile{
    "Не удается создать файл. Возможно, нет места на диске или диск защищен от записи",
    "Can't create data file. It may be no free space or disk is write protected"};
constexpr int kControlBlockAttempts = 5;
}  // namespace

void AcquisitionServices::FinishAcquisition() {
  observer.progressFinish();
  protocol.ShowLastRead();
  protocol.SetStepCounter(0);
}

void AcquisitionServices::ShowStatus(const QString& text) { status.showStatus(text); }

bool AcquisitionServices::AskRetryWrite() {
  return prompter.ask(kCantCreateFile.text(), PromptIcon::Warning, PromptButtons::RetryCancel) == PromptButton::Retry;
}

bool AcquisitionServices::ReadControlBlock(int block, quint8* out256) {
  for (int attempt = 0; attempt < kControlBlockAttempts; ++attempt) {
    protocol.Receive().Reset();
    protocol.SetLinkState(LinkReadDirectory);
    if (protocol.ReadBlock(block)) {
      std::copy_n(protocol.Receive().Bytes.begin(), MemoryBlockSize, out256);
      return true;
    }
  }
  protocol.SetNoLink(true);
  return false;
}

}  // namespace dalvo
