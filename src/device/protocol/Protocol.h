// The instrument's command protocol as its master: the five commands with their checks and
// acceptance rules, the polled version and parameter steps, the blocking block, screen and key
// transactions, and the link state they share. The link state, the step counter and the note
// on the current exchange change only here, through the named operations below. Runs on the
// device worker thread; takes time only from its Clock.
#pragma once
#include "device/protocol/CheckRegister.h"
#include "device/protocol/DeviceBlocks.h"
#include "device/protocol/FirmwareVersion.h"
#include "device/protocol/ProtocolObserver.h"
#include "device/protocol/ReceiveBuffer.h"

#include <QtGlobal>
#include <atomic>
#include <optional>

namespace dalvo {

class Clock;
class SerialComm;

// What the link check does next: read the version, then the parameters; ReadDirectory while
// the acquisition reads a directory or type block.
enum class LinkState : quint8 { Idle, ReadVersion, ReadParams, ReadDirectory };

inline constexpr int VersionReplyLength = 8;
inline constexpr int ParamsReplyLength = 34;
inline constexpr int BlockReplyLength = 258;
inline constexpr int ScreenReplyLength = 1026;
inline constexpr int ScreenImageSize = 1024;
inline constexpr int KeyReplyLength = 2;
// A reply is given up when no new byte came for longer than this.
inline constexpr int ReplyStallMs = 1000;

class DeviceProtocol {
 public:
  DeviceProtocol(SerialComm& comm, Clock& clock, ProtocolObserver& observer);

  SerialComm& Comm() { return comm_; }

  // The link state and the step of the polled command under way (0: none).
  LinkState State() const { return linkState_; }
  int StepCounter() const { return stepCounter_; }
  // True while the port is closed or was lost: the next command tries to open it first.
  bool NoLink() const { return noLink_; }
  // The presence test passed on the open port: the version is read next, no step is pending
  // and a cancel of earlier is forgotten.
  void BeginLinkCheck();
  // The parameters are read next, from their first step.
  void BeginParamsRead();
  // The port was closed, or is about to be chosen anew.
  void DropLink();
  // What ends every read: the time of this read is noted and no step is left pending.
  void FinishExchange();

  // The cancel flag may be set from any thread (the UI's cancel button). Each command clears
  // it when it starts; a stop (a termination signal, the program closing) is never cleared, so
  // a stop that comes before or while a command starts ends that command too.
  bool Cancelled() const { return cancel_.load() || stop_.load(); }
  void RequestCancel() { cancel_.store(true); }
  void ClearCancel() { cancel_.store(false); }
  void RequestStop() { stop_.store(true); }
  bool StopRequested() const { return stop_.load(); }

  const DeviceParams& Params() const { return params_; }
  // The last accepted firmware date, and its packed form (0 before any was accepted).
  const std::optional<FirmwareDate>& Firmware() const { return firmware_; }
  int PackedFirmwareDate() const { return firmware_ ? firmware_->Packed() : 0; }
  CheckRegister& Check() { return check_; }
  ReceiveBuffer& Receive() { return receive_; }
  LinkActivity Activity() const { return activity_; }
  const LinkNote& Note() const { return note_; }

  // Primitives.
  void WaitPumping(int ms);
  // A failure stays visible for at least 20 ms before the next activity replaces it.
  void ShowActivity(LinkActivity activity);
  void ShowStage(LinkStage stage);
  bool EnsurePortOpen();
  void DrainInput();
  void SendCommand(const quint8* bytes, int count);
  void StartReplyWait();
  bool ReplyStalled();

  // One step each of the polled commands; the link timer and the acquisition drive them.
  void ReadVersionStep();
  void ReadParamsStep();
  // For callers that need the parameters at once: BeginParamsRead, one send step, then up to
  // five rounds of 300 ms and a receive step. True when a parameter block was accepted.
  bool ReadParamsNow();
  // The version as the link timer reads it, one step every 100 ms until the reply was taken or
  // given up; no step is left pending. True when a version was accepted (Firmware() has it).
  bool ReadVersionNow();

  // Blocking transactions. ReadBlock appends the 256 bytes at ReceivePos and advances it;
  // ReadFlashBlock, ReadScreen and PressKey leave their reply at the buffer's start.
  bool ReadBlock(int block);
  bool ReadFlashBlock(int block);
  bool ReadScreen();
  bool PressKey(quint8 key);
  // A directory or type block into `out256`: up to five attempts, each with an empty receive
  // buffer in state ReadDirectory. After five failures the link counts as lost (NoLink) and the
  // result is false.
  bool ReadControlBlock(int block, quint8* out256);

 private:
  bool SendPhase(const quint8* command, int count, int settleMs, bool showBusy);
  void SendFailed();
  bool AwaitReply(int length);
  void PumpInput(int ms);
  bool BlockTransaction(int block, int settleMs, quint8* destination);
  void StepFailed();
  void Report(StatusMessage message);

  SerialComm& comm_;
  Clock& clock_;
  ProtocolObserver& observer_;

  CheckRegister check_;
  ReceiveBuffer receive_;
  DeviceParams params_;
  std::optional<FirmwareDate> firmware_;
  LinkState linkState_ = LinkState::ReadVersion;
  int stepCounter_ = 0;
  bool noLink_ = false;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> stop_{false};
  LinkActivity activity_ = LinkActivity::Quiet;
  LinkNote note_;

  qint64 lastReplyProgressMs_ = 0;
  int replySeenCount_ = 0;
};

}  // namespace dalvo
