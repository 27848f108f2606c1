// What the parts of the acquisition share: the services they work with, the state of the
// current pass, the end of a pass and the question asked when a file cannot be written.
#pragma once
#include <QString>
#include <functional>

#include "device/protocol/DeviceBlocks.h"
#include "device/status/DeviceStatus.h"
#include "model/ProgramPaths.h"

namespace dalvo {

class Clock;
class DeviceObserver;
class DeviceProtocol;
class Prompter;

// ReadMode: what the next minute tick does.
enum class ReadMode : quint8 { ReadProcesses = 0, CheckNewData = 1, FlashDump = 2 };

// How the last pass ended, for callers that act on it (dalvo-cli's exit status, tests).
enum class PassOutcome {
  None,        // no pass has run
  Completed,   // every process not yet stored was stored (or the flash dump was written)
  NothingNew,  // the parameters showed no new data
  LinkLost,    // a block could not be read and the link is down
  Cancelled,   // the user cancelled
  WriteFailed, // a file could not be written and the user gave up
  StoreBusy    // another program held the store's lock: nothing was read, the next tick tries again
};

// Called before each sample appended to a process still recording: the sample's bytes
// (ValuesPerSample little-endian 32-bit words) and its index in the process, from 0.
using SampleHook = std::function<void(const quint8* sample, int index)>;

struct AcquisitionServices {
  DeviceProtocol& protocol;
  Clock& clock;
  Prompter& prompter;
  DeviceObserver& observer;
  ProgramPaths paths;

  // The pass's progress ends and the protocol notes the time of this read.
  void FinishAcquisition();
  void Report(const DeviceStatus& status);
  void Report(StatusMessage message);
  // The file question of a failed create or write: true for Retry, false for Cancel.
  bool AskRetryWrite();
};

// What the acquisition keeps between the steps of a pass and between passes.
struct AcquisitionState {
  ReadMode mode = ReadMode::ReadProcesses;
  PassOutcome outcome = PassOutcome::None;
  // How long a pass waits for the store's lock before it leaves the store to its holder.
  int storeWaitMs = 0;
  // Retry Read asked to forget the bookkeeping; the next pass that holds the lock does it.
  bool forgetPending = false;
  ProcessHeader header;   // the header of the process being handled
  TypeTable liveTypes;    // type codes of the process whose samples are appended
  QString layoutFile;     // parameter file liveTypes were last taken from
  SampleHook sampleHook;

  void EndPass(PassOutcome how) { outcome = how; }
};

}  // namespace dalvo
