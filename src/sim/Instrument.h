// The simulated registrar's memory and recording: processes laid out in the circular directory
// and data areas exactly as the program reads them, a recording process that grows with the
// clock, and the ground truth tests compare a download with.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Clock.h"
#include "sim/FlashMemory.h"
#include "sim/FlashRecords.h"
#include "sim/Process.h"

namespace dalvo::sim {

class Instrument {
 public:
  explicit Instrument(Clock& clock, MemoryLayout layout = {});

  Clock& clock() const { return clock_; }
  const MemoryLayout& layout() const { return layout_; }

  // Firmware date as the six ASCII digits DDMMYY of the version reply. Any six bytes are
  // kept as given, so a test can make the instrument send a month 13.
  void setFirmwareDigits(const QByteArray& digits);
  void setFirmwareDate(int day, int month, int year);
  QByteArray firmwareDigits() const { return firmware_; }
  // day + month * 32 + (year - 2000) * 512; firmware after 20 March 2013 (6772) has a keypad.
  int packedFirmwareDate() const;
  bool hasKeypad() const { return packedFirmwareDate() > 6772; }

  // Records a finished process of plan.samples samples after the newest one (stopping a
  // recording first). Older processes whose blocks it needs are overwritten and leave the
  // directory, as on the instrument. The sample count is capped to what the data area holds.
  const ProcessTruth& addProcess(const ProcessSpec& plan);
  // Starts a recording whose plan.samples samples have been taken by now; the start time comes
  // from the clock. One more sample is taken every period of the clock.
  const ProcessTruth& startRecording(const ProcessSpec& plan);
  // Starts a recording that began at `startDays` (a whole second, not after the clock's time):
  // it holds every sample due since then, so the same start gives the same process each time
  // an instrument is built, whenever that happens.
  const ProcessTruth& startRecordingSince(const ProcessSpec& plan, double startDays);
  // Ends the recording: its header gets the sample count in place of 0xFFFF. Also happens on
  // its own when the data area is full or 65 534 samples are reached.
  void stopRecording();
  // Ends the recording as a power loss does: its header keeps PointCount 0xFFFF although it
  // no longer records, and the next process is placed after its samples.
  void interruptRecording();
  // Writes the samples the recording has taken by the clock's time into flash.
  void catchUp();

  // The memory and the parameter block as they are now (call catchUp first to include the
  // latest samples of a recording).
  const Block& block(int n) const { return flash_.block(n); }
  FlashMemory& flash() { return flash_; }
  ParamsRecord params() const;
  // Alters the parameter block as sent and kept, for tests of blocks the program must reject
  // (a ProcessCount of 101, DirFirst equal to LowBlock ...). An empty function removes it.
  void setParamsPatch(std::function<void(ParamsRecord&)> patch);

  // Ground truth: the processes in the directory, oldest first.
  const std::deque<ProcessTruth>& processes() const { return processes_; }
  const ProcessTruth* recording() const;
  int livePoints() const;
  std::uint32_t sampleWord(const ProcessTruth& p, long long k, int value) const;
  // Samples first .. first + count - 1 back to back, little-endian: the rows of a sample file.
  QByteArray sampleBytes(const ProcessTruth& p, int first, int count) const;

 private:
  ProcessTruth& place(const ProcessSpec& plan, bool recording, int samples);
  void claimDataBlock(int block, std::uint16_t owner);
  void dropThrough(std::uint16_t id);
  void writeSamples(ProcessTruth& p, int from, int to);
  void writeHeader(const ProcessTruth& p);
  void syncParamsCopy();
  int capacityFor(const ProcessTruth& p) const;
  long long recordedBy(qint64 elapsedMs) const;

  Clock& clock_;
  MemoryLayout layout_;
  FlashMemory flash_;
  std::deque<ProcessTruth> processes_;
  std::vector<std::uint16_t> owner_;  // data block -> id of the process using it, 0 free
  int currentDir_;
  bool anyProcess_ = false;
  int nextData_;
  std::uint16_t nextId_ = 0x0A01;
  qint64 firstSampleMs_ = 0;  // clock time of sample 0 of the recording
  qint64 periodMs_ = 0;
  QByteArray firmware_ = "150619";
  std::function<void(ParamsRecord&)> paramsPatch_;
};

}  // namespace dalvo::sim
