// The device protocol: send and wait phases shared by every command, the polled version and
// parameter steps and the blocking transactions.
#include "device/protocol/Protocol.h"
#include "device/link/LinkTexts.h"

#include "device/line/Comm.h"
#include "model/DateTime.h"
#include "model/Language.h"
#include "platform/Clock.h"
#include "platform/StatusSink.h"

namespace dalvo {

namespace {
constexpr MessagePair kPortMissing{"Выбранный COM-порт отсутствует", "The selected COM-port does not exist"};
constexpr MessagePair kCheckConnection{"Проверьте подключение", "Check Connection"};

constexpr quint8 kReadVersion[2] = {0x01, 0xFE};
constexpr quint8 kReadParams[2] = {0x02, 0xFD};
constexpr quint8 kReadScreen[2] = {0x08, 0xF7};
constexpr quint8 kPressKey[2] = {0x09, 0xF6};

// Input is looked at this often while a reply is awaited; a real line returns earlier as soon
// as bytes arrive.
constexpr int kPollMs = 1;
// The output queue of a healthy line empties within a few byte times; a stuck one is given up
// after this long instead of being waited on for ever.
constexpr int kOutputQueueLimitMs = 1000;
constexpr int kDrainRounds = 10;
constexpr int kDrainPauseMs = 250;
constexpr int kRedFlashMinMs = 20;
constexpr int kFailurePauseMs = 200;
constexpr int kParamsRetryMs = 300;
constexpr int kParamsRetries = 5;
}  // namespace

DeviceProtocol::DeviceProtocol(TComm& comm, Clock& clock, StatusSink& status, ProtocolObserver& observer)
    : comm_(comm), clock_(clock), status_(status), observer_(observer), noLink_(!comm.Enabled()) {}

void DeviceProtocol::WaitPumping(int ms) {
  if (ms > 0) clock_.sleepMs(ms);
}

void DeviceProtocol::PumpInput(int ms) {
  const qint64 start = clock_.elapsedMs();
  const int before = comm_.InQueCount();
  comm_.WaitForInput(ms);
  // A line that returned at once without new bytes (closed, or one that does not block) still
  // lets the time pass, so time-outs run out on any clock.
  if (comm_.InQueCount() == before) {
    const qint64 spent = clock_.elapsedMs() - start;
    if (spent < ms) clock_.sleepMs(ms - spent);
  }
}

void DeviceProtocol::SetLinkIndicator(LinkColour colour) {
  if (indicator_ == LinkColour::Red) WaitPumping(kRedFlashMinMs);
  indicator_ = colour;
  observer_.setLinkIndicator(colour);
}

bool DeviceProtocol::EnsurePortOpen() {
  if (!noLink_) return true;
  comm_.Close();
  try {
    comm_.Open();
  } catch (const ECommError&) {
    // A device that refuses the line settings cannot carry the protocol.
    comm_.Close();
  }
  noLink_ = !comm_.Enabled();
  if (!noLink_) return true;
  SetLinkIndicator(LinkColour::Red);
  status_.showStatus(kPortMissing.text());
  observer_.setLinkText(QString());
  WaitPumping(kFailurePauseMs);
  SetLinkIndicator(LinkColour::ButtonFace);
  return false;
}

void DeviceProtocol::DrainInput() {
  for (int round = 0; round < kDrainRounds; ++round) {
    if (Cancelled() || comm_.InQueCount() <= 0) return;
    comm_.PurgeIn();
    WaitPumping(kDrainPauseMs);
  }
}

void DeviceProtocol::SendCommand(const quint8* bytes, int count) {
  if (!EnsurePortOpen()) return;
  const qint64 giveUpAt = clock_.elapsedMs() + kOutputQueueLimitMs;
  while (comm_.OutQueCount() > 0 && clock_.elapsedMs() < giveUpAt) {
    DrainInput();
    WaitPumping(kPollMs);
  }
  if (comm_.Write(bytes, count) < count) {
    comm_.Close();
    noLink_ = true;
    return;
  }
  check_.Feed(bytes, count);
}

void DeviceProtocol::StartReplyWait() {
  lastReplyProgressMs_ = clock_.elapsedMs();
  replySeenCount_ = 0;
}

bool DeviceProtocol::ReplyStalled() {
  const int count = comm_.InQueCount();
  if (count != replySeenCount_) {
    replySeenCount_ = count;
    lastReplyProgressMs_ = clock_.elapsedMs();
    return false;
  }
  return clock_.elapsedMs() - lastReplyProgressMs_ > ReplyStallMs;
}

void DeviceProtocol::SendFailed() {
  SetLinkIndicator(LinkColour::Red);
  WaitPumping(kFailurePauseMs);
  SetLinkIndicator(LinkColour::ButtonFace);
  observer_.appendLinkText(QStringLiteral("..."));
}

bool DeviceProtocol::SendPhase(const quint8* command, int count, int settleMs, bool showBusy) {
  if (showBusy) SetLinkIndicator(LinkColour::Lime);
  WaitPumping(settleMs);
  DrainInput();
  check_.Reset();
  SendCommand(command, count);
  if (noLink_) {
    SendFailed();
    return false;
  }
  return true;
}

bool DeviceProtocol::AwaitReply(int length) {
  StartReplyWait();
  for (;;) {
    if (comm_.InQueCount() >= length) return true;
    if (ReplyStalled()) return false;
    PumpInput(kPollMs);
  }
}

void DeviceProtocol::StepFailed() {
  WaitPumping(kRedFlashMinMs);
  SetLinkIndicator(LinkColour::Red);
  stepCounter_ = 0;
}

void DeviceProtocol::ReadVersionStep() {
  if (stepCounter_ == 0) {
    observer_.setLinkText(linktext::kVersionRead.text());
    if (!SendPhase(kReadVersion, 2, 0, true)) return;
    if (Cancelled()) {
      stepCounter_ = 0;
    } else {
      StartReplyWait();
      stepCounter_ = 1;
    }
    return;
  }
  if (Cancelled()) {
    stepCounter_ = 0;
    return;
  }
  if (comm_.InQueCount() < VersionReplyLength && !ReplyStalled()) return;
  if (comm_.InQueCount() < VersionReplyLength) {
    status_.showStatus(kCheckConnection.text());
    StepFailed();
    return;
  }
  SetLinkIndicator(LinkColour::ButtonFace);
  quint8 reply[VersionReplyLength];
  if (comm_.Read(reply, VersionReplyLength) != VersionReplyLength) return StepFailed();
  check_.Feed(reply, 6);
  const std::optional<FirmwareDate> date =
      ReplyCheck(reply + 6) == check_.Value() ? ParseFirmwareDate(reply) : std::nullopt;
  if (!date) return StepFailed();
  status_.showStatus(VersionText(*date, langId()));
  firmware_ = date;
  linkState_ = LinkReadParams;
  stepCounter_ = 0;
}

void DeviceProtocol::ReadParamsStep() {
  if (stepCounter_ == 0) {
    observer_.setLinkText(linktext::kParamsRead.text());
    if (!SendPhase(kReadParams, 2, 0, true)) return;
    StartReplyWait();
    stepCounter_ = 1;
    return;
  }
  if (comm_.InQueCount() < ParamsReplyLength && !ReplyStalled()) return;
  if (comm_.InQueCount() < ParamsReplyLength) return StepFailed();
  quint8 reply[ParamsReplyLength];
  if (comm_.Read(reply, ParamsReplyLength) != ParamsReplyLength) return StepFailed();
  check_.Feed(reply, DeviceParamsSize);
  if (ReplyCheck(reply + DeviceParamsSize) != check_.Value()) return StepFailed();
  SetLinkIndicator(LinkColour::ButtonFace);
  if (!AcceptDeviceParams(reply, params_)) return StepFailed();
  linkState_ = LinkIdle;
  stepCounter_ = 0;
}

bool DeviceProtocol::ReadParamsNow() {
  linkState_ = LinkReadParams;
  stepCounter_ = 0;
  ReadParamsStep();
  if (noLink_) return false;
  for (int i = 0; i < kParamsRetries && stepCounter_ > 0; ++i) {
    WaitPumping(kParamsRetryMs);
    ReadParamsStep();
  }
  return stepCounter_ == 0 && linkState_ == LinkIdle;
}

bool DeviceProtocol::BlockTransaction(int block, int settleMs, quint8* destination) {
  const quint8 command[4] = {0x03, 0xFC, quint8(block & 0xFF), quint8((block >> 8) & 0xFF)};
  if (!SendPhase(command, 4, settleMs, true)) return false;
  if (!AwaitReply(BlockReplyLength) || comm_.Read(destination, BlockReplyLength) != BlockReplyLength) {
    SetLinkIndicator(LinkColour::Red);
    return false;
  }
  check_.Feed(destination, MemoryBlockSize);
  if (ReplyCheck(destination + MemoryBlockSize) != check_.Value()) {
    SetLinkIndicator(LinkColour::Red);
    return false;
  }
  return true;
}

bool DeviceProtocol::ReadBlock(int block) {
  // The reply must fit behind the bytes already received; a caller that let the buffer fill
  // up gets a failure instead of a write past its end.
  if (receive_.ReceivePos < 0 || receive_.ReceivePos + BlockReplyLength > ReceiveBuffer::Size) {
    SetLinkIndicator(LinkColour::Red);
    return false;
  }
  if (!BlockTransaction(block, 5, receive_.Bytes.data() + receive_.ReceivePos)) return false;
  receive_.ReceivePos += MemoryBlockSize;
  linkState_ = LinkIdle;
  observer_.progressAdvance(1);
  SetLinkIndicator(LinkColour::ButtonFace);
  return true;
}

bool DeviceProtocol::ReadFlashBlock(int block) { return BlockTransaction(block, 2, receive_.Bytes.data()); }

bool DeviceProtocol::ReadScreen() {
  observer_.setLinkText(linktext::kScreenRead.text());
  SetLinkIndicator(LinkColour::Lime);
  WaitPumping(10);
  DrainInput();
  receive_.Reset();
  check_.Reset();
  SendCommand(kReadScreen, 2);
  if (!noLink_) {
    const quint16 commandCheck = check_.Value();
    const quint8 checkBytes[2] = {quint8(commandCheck & 0xFF), quint8(commandCheck >> 8)};
    SendCommand(checkBytes, 2);
  }
  if (noLink_ || !AwaitReply(ScreenReplyLength) ||
      comm_.Read(receive_.Bytes.data(), ScreenReplyLength) != ScreenReplyLength) {
    SetLinkIndicator(LinkColour::Red);
    return false;
  }
  check_.Reset();
  check_.Feed(receive_.Bytes.data(), ScreenImageSize);
  if (ReplyCheck(receive_.Bytes.data() + ScreenImageSize) != check_.Value()) {
    SetLinkIndicator(LinkColour::Red);
    return false;
  }
  linkState_ = LinkIdle;
  SetLinkIndicator(LinkColour::ButtonFace);
  return true;
}

bool DeviceProtocol::PressKey(quint8 key) {
  WaitPumping(10);
  DrainInput();
  receive_.Reset();
  check_.Reset();
  // The parts go out one by one; once one fails the rest is not sent, so a re-opened port
  // never carries a key code without its command bytes.
  const quint8 keyByte[1] = {key};
  const quint8 complement[1] = {quint8(~key)};
  SendCommand(kPressKey, 2);
  if (!noLink_) SendCommand(keyByte, 1);
  if (!noLink_) SendCommand(complement, 1);
  quint8* reply = receive_.Bytes.data();
  if (noLink_ || !AwaitReply(KeyReplyLength) || comm_.Read(reply, KeyReplyLength) != KeyReplyLength ||
      reply[0] != 0x09 || reply[1] != key) {
    SetLinkIndicator(LinkColour::Red);
    return false;
  }
  linkState_ = LinkIdle;
  SetLinkIndicator(LinkColour::ButtonFace);
  return true;
}

void DeviceProtocol::ShowLastRead() {
  observer_.setLinkText(linktext::kLastRead.text() + formatDateTime("hh:nn", clock_.now()));
}

}  // namespace dalvo
