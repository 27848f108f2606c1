// The instrument's command protocol as its master: the five commands with their checks and
// acceptance rules, the polled version and parameter steps, the blocking block, screen and key
// transactions, and the link state they share. Runs on the device worker thread; takes time
// only from its Clock.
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
class StatusSink;
class TComm;

// LinkState values.
enum : quint8 { LinkIdle = 0, LinkReadVersion = 1, LinkReadParams = 2, LinkReadDirectory = 3 };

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
  DeviceProtocol(TComm& comm, Clock& clock, StatusSink& status, ProtocolObserver& observer);

  TComm& Comm() { return comm_; }

  // Shared link state.
  quint8 LinkState() const { return linkState_; }
  void SetLinkState(quint8 state) { linkState_ = state; }
  int StepCounter() const { return stepCounter_; }
  void SetStepCounter(int step) { stepCounter_ = step; }
  bool NoLink() const { return noLink_; }
  void SetNoLink(bool noLink) { noLink_ = noLink; }
  // The cancel flag may be set from any thread (the UI's cancel button). Each command clears
  // it when it starts; a stop (a termination signal, the program closing) is never cleared, so
  // a stop that comes before or while a command starts ends that command too.
  bool Cancelled() const { return cancel_.load() || stop_.load(); }
  void SetCancel(bool cancel) { cancel_.store(cancel); }
  void RequestStop() { stop_.store(true); }
  bool StopRequested() const { return stop_.load(); }

  const DeviceParams& Params() const { return params_; }
  // The last accepted firmware date, and its packed form (0 before any was accepted).
  const std::optional<FirmwareDate>& Firmware() const { return firmware_; }
  int PackedFirmwareDate() const { return firmware_ ? firmware_->Packed() : 0; }
  CheckRegister& Check() { return check_; }
  ReceiveBuffer& Receive() { return receive_; }
  LinkColour LinkIndicator() const { return indicator_; }

  // Primitives.
  void WaitPumping(int ms);
  void SetLinkIndicator(LinkColour colour);
  bool EnsurePortOpen();
  void DrainInput();
  void SendCommand(const quint8* bytes, int count);
  void StartReplyWait();
  bool ReplyStalled();

  // One step each of the polled commands; the link timer and the acquisition drive them.
  void ReadVersionStep();
  void ReadParamsStep();
  // For callers that need the parameters at once: LinkState 2, one send step, then up to five
  // rounds of 300 ms and a receive step. True when a parameter block was accepted.
  bool ReadParamsNow();

  // Blocking transactions. ReadBlock appends the 256 bytes at ReceivePos and advances it;
  // ReadFlashBlock, ReadScreen and PressKey leave their reply at the buffer's start.
  bool ReadBlock(int block);
  bool ReadFlashBlock(int block);
  bool ReadScreen();
  bool PressKey(quint8 key);

  void ShowLastRead();

 private:
  bool SendPhase(const quint8* command, int count, int settleMs, bool showBusy);
  void SendFailed();
  bool AwaitReply(int length);
  void PumpInput(int ms);
  bool BlockTransaction(int block, int settleMs, quint8* destination);
  void StepFailed();

  TComm& comm_;
  Clock& clock_;
  StatusSink& status_;
  ProtocolObserver& observer_;

  CheckRegister check_;
  ReceiveBuffer receive_;
  DeviceParams params_;
  std::optional<FirmwareDate> firmware_;
  quint8 linkState_ = LinkReadVersion;
  int stepCounter_ = 0;
  bool noLink_ = false;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> stop_{false};
  LinkColour indicator_ = LinkColour::ButtonFace;

  qint64 lastReplyProgressMs_ = 0;
  int replySeenCount_ = 0;
};

}  // namespace dalvo
