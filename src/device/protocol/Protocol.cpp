// The device protocol: send and wait phases shared by every command, the polled version and
// parameter steps and the blocking transactions.
#include "device/protocol/Protocol.h"

#include <algorithm>

#include "device/line/SerialComm.h"
#include "platform/Clock.h"

namespace dalvo {

namespace {
// Runs the instrument's commands over one serial line, either as polled steps or as blocking
// transactions. A command drains old input, resets the check register, sends its bytes and waits
// for a reply of known length. The register normally runs on from the command into the reply's
// payload, so both are covered by the check at the reply's end. A lost port is remembered in
// noLink_, and the next send tries to open it again. Failures reach the caller through return
// values or the link state, and the user through the observer.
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
// Together with the pause below, this bounds one drain at 10 rounds of 250 ms, or 2.5 s of pauses.
constexpr int kDrainRounds = 10;
constexpr int kDrainPauseMs = 250;
constexpr int kRedFlashMinMs = 20;
constexpr int kFailurePauseMs = 200;
constexpr int kParamsRetryMs = 300;
constexpr int kParamsRetries = 5;
constexpr int kVersionStepMs = 100;
// A version reply is given up after ReplyStallMs of silence; this many steps cover that.
constexpr int kVersionSteps = ReplyStallMs / kVersionStepMs + 5;
constexpr int kControlBlockAttempts = 5;
}  // namespace

// A port that is not open yet counts as no link, which makes the first command open it.
DeviceProtocol::DeviceProtocol(SerialComm& comm, Clock& clock, ProtocolObserver& observer)
    : comm_(comm), clock_(clock), observer_(observer), noLink_(!comm.Enabled()) {}

void DeviceProtocol::BeginLinkCheck() {
  linkState_ = LinkState::ReadVersion;
  stepCounter_ = 0;
  cancel_.store(false);
  noLink_ = false;
}

void DeviceProtocol::BeginParamsRead() {
  linkState_ = LinkState::ReadParams;
  stepCounter_ = 0;
}

void DeviceProtocol::DropLink() { noLink_ = true; }

void DeviceProtocol::FinishExchange() {
  note_ = LinkNote{LinkStage::LastRead, clock_.now(), 0};
  observer_.noteChanged(note_);
  stepCounter_ = 0;
}

void DeviceProtocol::Report(StatusMessage message) { observer_.statusReported(DeviceStatus::of(message)); }

void DeviceProtocol::ShowStage(LinkStage stage) {
  note_ = LinkNote{stage, 0, 0};
  observer_.noteChanged(note_);
}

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

void DeviceProtocol::ShowActivity(LinkActivity activity) {
  if (activity_ == LinkActivity::Failed) WaitPumping(kRedFlashMinMs);
  activity_ = activity;
  observer_.activityChanged(activity);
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
  // Success is judged by the state of the port, since Open may also leave it closed without
  // throwing.
  noLink_ = !comm_.Enabled();
  if (!noLink_) return true;
  ShowActivity(LinkActivity::Failed);
  Report(StatusMessage::PortMissing);
  ShowStage(LinkStage::None);
  WaitPumping(kFailurePauseMs);
  ShowActivity(LinkActivity::Quiet);
  return false;
}

// Old bytes would be counted as part of the next reply. After each purge the pause gives a
// transmission still under way time to show itself, and the drain ends as soon as a pause brings
// nothing new.
void DeviceProtocol::DrainInput() {
  for (int round = 0; round < kDrainRounds; ++round) {
    if (Cancelled() || comm_.InQueCount() <= 0) return;
    comm_.PurgeIn();
    WaitPumping(kDrainPauseMs);
  }
}

// Gives no result: callers must look at noLink_ afterwards. Bytes enter the check only after they
// were written in full.
void DeviceProtocol::SendCommand(const quint8* bytes, int count) {
  if (!EnsurePortOpen()) return;
  const qint64 giveUpAt = clock_.elapsedMs() + kOutputQueueLimitMs;
  // Reaching the limit does not cancel the command; the write below is still tried and decides
  // whether the link is lost.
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

// Any change of the queue length restarts the silence timer. With a byte seen at 400 ms, the stall
// is reported only after 1400 ms. The call updates this state, so it must be repeated regularly
// while waiting.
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
  ShowActivity(LinkActivity::Failed);
  WaitPumping(kFailurePauseMs);
  ShowActivity(LinkActivity::Quiet);
  ++note_.failedSends;
  observer_.noteChanged(note_);
}

bool DeviceProtocol::SendPhase(const quint8* command, int count, int settleMs, bool showBusy) {
  if (showBusy) ShowActivity(LinkActivity::Busy);
  WaitPumping(settleMs);
  // Draining has to come before sending, or the purge could remove the start of the new reply.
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
    // The length is tested before the stall, so a reply that is complete is taken even when the
    // time has run out.
    if (comm_.InQueCount() >= length) return true;
    if (ReplyStalled()) return false;
    PumpInput(kPollMs);
  }
}

void DeviceProtocol::StepFailed() {
  WaitPumping(kRedFlashMinMs);
  ShowActivity(LinkActivity::Failed);
  // linkState_ stays as it is, so the next step sends the same command again.
  stepCounter_ = 0;
}

// Step 0 sends and returns; later calls only look whether the reply is there, so the caller is not
// held up while the instrument answers. A failed send leaves the counter at 0, and the next call
// sends again.
void DeviceProtocol::ReadVersionStep() {
  if (stepCounter_ == 0) {
    ShowStage(LinkStage::VersionRead);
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
  // The queue is counted afresh, so a reply completed during the stall test is still accepted.
  if (comm_.InQueCount() < VersionReplyLength) {
    Report(StatusMessage::CheckConnection);
    StepFailed();
    return;
  }
  ShowActivity(LinkActivity::Quiet);
  quint8 reply[VersionReplyLength];
  if (comm_.Read(reply, VersionReplyLength) != VersionReplyLength) return StepFailed();
  // The register already holds the two command bytes; the six date bytes follow, and the last two
  // reply bytes are compared with the result.
  check_.Feed(reply, 6);
  const std::optional<FirmwareDate> date =
      ReplyCheck(reply + 6) == check_.Value() ? ParseFirmwareDate(reply) : std::nullopt;
  if (!date) return StepFailed();
  DeviceStatus version = DeviceStatus::of(StatusMessage::FirmwareVersion);
  version.firmware = *date;
  observer_.statusReported(version);
  firmware_ = date;
  BeginParamsRead();
}

void DeviceProtocol::ReadParamsStep() {
  if (stepCounter_ == 0) {
    ShowStage(LinkStage::ParamsRead);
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
  ShowActivity(LinkActivity::Quiet);
  if (!AcceptDeviceParams(reply, params_)) return StepFailed();
  linkState_ = LinkState::Idle;
  stepCounter_ = 0;
}

bool DeviceProtocol::ReadParamsNow() {
  BeginParamsRead();
  ReadParamsStep();
  if (noLink_) return false;
  // Only a pending reply keeps the loop going. A failed step sets the counter to 0 and ends it
  // without sending again.
  for (int i = 0; i < kParamsRetries && stepCounter_ > 0; ++i) {
    WaitPumping(kParamsRetryMs);
    ReadParamsStep();
  }
  // The counter is 0 after success and failure alike; only the Idle state tells that a block was
  // accepted.
  return stepCounter_ == 0 && linkState_ == LinkState::Idle;
}

bool DeviceProtocol::ReadVersionNow() {
  linkState_ = LinkState::ReadVersion;
  stepCounter_ = 0;
  ReadVersionStep();
  // 1000 / 100 + 5 gives 15 rounds, about 1.5 s, so the stall time can run out inside the loop.
  for (int i = 0; i < kVersionSteps && stepCounter_ > 0; ++i) {
    WaitPumping(kVersionStepMs);
    ReadVersionStep();
  }
  stepCounter_ = 0;
  // Only an accepted version moves the state on to ReadParams, through BeginParamsRead.
  return linkState_ == LinkState::ReadParams;
}

// The destination needs room for 258 bytes, as the two check bytes land there too. On success the
// activity stays Busy, so ReadBlock sets it to Quiet itself.
bool DeviceProtocol::BlockTransaction(int block, int settleMs, quint8* destination) {
  // The block number goes low byte first: 0x0123 is sent as 03 FC 23 01.
  const quint8 command[4] = {0x03, 0xFC, quint8(block & 0xFF), quint8((block >> 8) & 0xFF)};
  if (!SendPhase(command, 4, settleMs, true)) return false;
  if (!AwaitReply(BlockReplyLength) || comm_.Read(destination, BlockReplyLength) != BlockReplyLength) {
    ShowActivity(LinkActivity::Failed);
    return false;
  }
  check_.Feed(destination, MemoryBlockSize);
  if (ReplyCheck(destination + MemoryBlockSize) != check_.Value()) {
    ShowActivity(LinkActivity::Failed);
    return false;
  }
  return true;
}

bool DeviceProtocol::ReadBlock(int block) {
  // The reply must fit behind the bytes already received; a caller that let the buffer fill
  // up gets a failure instead of a write past its end.
  if (receive_.ReceivePos < 0 || receive_.ReceivePos + BlockReplyLength > ReceiveBuffer::Size) {
    ShowActivity(LinkActivity::Failed);
    return false;
  }
  if (!BlockTransaction(block, 5, receive_.Bytes.data() + receive_.ReceivePos)) return false;
  // Advances by 256, not 258, so the next block overwrites the check bytes and the data stay
  // contiguous.
  receive_.ReceivePos += MemoryBlockSize;
  linkState_ = LinkState::Idle;
  observer_.progressAdvance(1);
  ShowActivity(LinkActivity::Quiet);
  return true;
}

bool DeviceProtocol::ReadFlashBlock(int block) { return BlockTransaction(block, 2, receive_.Bytes.data()); }

bool DeviceProtocol::ReadScreen() {
  ShowStage(LinkStage::ScreenRead);
  ShowActivity(LinkActivity::Busy);
  WaitPumping(10);
  DrainInput();
  receive_.Reset();
  check_.Reset();
  SendCommand(kReadScreen, 2);
  if (!noLink_) {
    // Copied before sending, because SendCommand feeds the check bytes into the same register.
    const quint16 commandCheck = check_.Value();
    const quint8 checkBytes[2] = {quint8(commandCheck & 0xFF), quint8(commandCheck >> 8)};
    SendCommand(checkBytes, 2);
  }
  if (noLink_ || !AwaitReply(ScreenReplyLength) ||
      comm_.Read(receive_.Bytes.data(), ScreenReplyLength) != ScreenReplyLength) {
    ShowActivity(LinkActivity::Failed);
    return false;
  }
  // Unlike the other checked replies, this one is checked over the image alone, so the command
  // must be cleared out first.
  check_.Reset();
  check_.Feed(receive_.Bytes.data(), ScreenImageSize);
  if (ReplyCheck(receive_.Bytes.data() + ScreenImageSize) != check_.Value()) {
    ShowActivity(LinkActivity::Failed);
    return false;
  }
  linkState_ = LinkState::Idle;
  ShowActivity(LinkActivity::Quiet);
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
  // This reply has no check value; it is accepted when it repeats the command byte and the key.
  if (noLink_ || !AwaitReply(KeyReplyLength) || comm_.Read(reply, KeyReplyLength) != KeyReplyLength ||
      reply[0] != 0x09 || reply[1] != key) {
    ShowActivity(LinkActivity::Failed);
    return false;
  }
  linkState_ = LinkState::Idle;
  ShowActivity(LinkActivity::Quiet);
  return true;
}

bool DeviceProtocol::ReadControlBlock(int block, quint8* out256) {
  for (int attempt = 0; attempt < kControlBlockAttempts; ++attempt) {
    receive_.Reset();
    // Set anew in each attempt.
    linkState_ = LinkState::ReadDirectory;
    if (ReadBlock(block)) {
      std::copy_n(receive_.Bytes.begin(), MemoryBlockSize, out256);
      return true;
    }
  }
  // Makes the next command close and reopen the port.
  noLink_ = true;
  return false;
}

}  // namespace dalvo
