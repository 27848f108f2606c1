// The end of a pass and the file question, shared by the process download and the flash dump.
#include "device/acquisition/AcquisitionSupport.h"

#include "device/acquisition/DeviceObserver.h"
#include "device/protocol/Protocol.h"
#include "model/Language.h"
#include "platform/Prompter.h"

namespace dalvo {

namespace {
constexpr MessagePair kCantCreateFile{
    "Не удается создать файл. Возможно, нет места на диске или диск защищен от записи",
    "Can't create data file. It may be no free space or disk is write protected"};
}  // namespace

void AcquisitionServices::FinishAcquisition() {
  observer.progressFinish();
  protocol.FinishExchange();
}

void AcquisitionServices::Report(const DeviceStatus& status) { observer.statusReported(status); }

void AcquisitionServices::Report(StatusMessage message) { observer.statusReported(DeviceStatus::of(message)); }

bool AcquisitionServices::AskRetryWrite() {
  return prompter.ask(kCantCreateFile.text(), PromptIcon::Warning, PromptButtons::RetryCancel) == PromptButton::Retry;
}

}  // namespace dalvo
