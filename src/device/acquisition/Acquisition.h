// The acquisition: driven by the minute timer, it reads every process the store does not hold
// yet (walking the instrument's process directory), follows the process still recording, or
// dumps the whole flash memory, as its mode says. The owner runs the timers: each tick and
// command returns the interval the minute timer is to be armed with.
#pragma once
#include <optional>

#include "device/acquisition/AcquisitionSupport.h"
#include "device/acquisition/ProcessRegister.h"

namespace dalvo {

class Acquisition {
 public:
  // `settingsFile` holds the Register bookkeeping.
  Acquisition(AcquisitionServices services, const QString& settingsFile);

  ReadMode Mode() const { return state_.mode; }
  void SetMode(ReadMode mode) { state_.mode = mode; }
  PassOutcome LastOutcome() const { return state_.outcome; }
  // The header of the process handled last and the type codes of the process being followed,
  // for the live check.
  const ProcessHeader& CurrentHeader() const { return state_.header; }
  const TypeTable& LiveTypeTable() const { return state_.liveTypes; }
  void SetSampleHook(SampleHook hook) { state_.sampleHook = std::move(hook); }
  // How long a pass that reads processes waits for the store's lock held by another program
  // (default 0: one attempt); a pass that cannot have it ends as StoreBusy and reads nothing.
  void SetStoreWait(int ms) { state_.storeWaitMs = ms; }

  // One pass in the current mode. Returns the minute timer's next interval,
  // so that ticks keep a one-minute rhythm measured from the start of each tick.
  int tick();
  // The link check accepted the parameters: a full read one second later.
  int StartAfterLink();

  // Commands. Each returns the minute timer interval (100 ms) when it starts a pass, nothing
  // when the port could not be opened.
  std::optional<int> retryRead();
  std::optional<int> updateRead();
  std::optional<int> flashRead();
  // Stops the running pass at its next block; safe from any thread.
  void cancel();

  void CheckNewData();
  void ReadProcesses();
  void DumpFlash();
  void FinishAcquisition() { services_.FinishAcquisition(); }

 private:
  struct Survey;
  bool RunSurvey(Survey& survey);
  bool Stored(const ProcessHeader& header) const;
  bool TakeStoreLock(class StoreLock& lock);
  int ProcessPoints(int dirBlock, const Survey& survey, bool& interrupted) const;
  void ReadAgain();
  bool StopIfCancelled();

  AcquisitionServices services_;
  AcquisitionState state_;
  ProcessRegister bookkeeping_;
};

}  // namespace dalvo
