// What a registration process on the simulated instrument is made of: the description a
// scenario gives, and the ground truth tests compare a download with.
#pragma once
#include <cstdint>
#include <vector>

namespace dalvo::sim {

// One measuring module: its identifier byte, whose hexadecimal digits are the number the
// instrument shows (adapter 10 is 0x10), the exclusion mask (bit j: sensor j delivers no
// value) and the type codes of its sensors 0, 1, ... (at most eight).
struct AdapterSpec {
  std::uint8_t id = 0x01;
  std::uint8_t mask = 0;
  std::vector<std::uint8_t> sensors;
};

// The start fields exactly as the directory block holds them (year counted from 2000). They
// are not checked: a scenario may store a day 31 with month 0 as an instrument might.
struct StartFields {
  std::uint8_t second = 0, minute = 0, hour = 0, day = 1, month = 1, year = 24;
};

struct ProcessSpec {
  StartFields start;           // ignored by startRecording, which takes the clock's time
  std::uint8_t period = 0x0A;  // PeriodCode: bits 0-5 count, bits 6-7 unit (01 min, 10 hour)
  std::vector<AdapterSpec> adapters;
  int samples = 0;  // stopped: all of them; recording: those taken before it is handed over
  std::uint32_t seed = 1;  // varies the generated values
};

// A process as the instrument holds it. Sample k, value v is Instrument::sampleWord(p, k, v).
struct ProcessTruth {
  std::uint16_t id = 0;  // ProcessId
  int dirBlock = 0;
  int typeBlock = 0;
  int lastBlock = 0;  // last data block holding its samples (typeBlock when it has none)
  StartFields start;
  std::uint8_t period = 0;
  std::vector<AdapterSpec> adapters;
  std::vector<std::uint8_t> channelTypes;  // type code of each value of a sample, in order
  int points = 0;                          // samples recorded so far
  bool recording = false;
  bool interrupted = false;  // recording cut off by a power loss: the header still says 0xFFFF
  std::uint32_t seed = 1;

  int valuesPerSample() const { return static_cast<int>(channelTypes.size()); }
  int sampleSize() const { return 4 * valuesPerSample(); }
  // Data blocks (after the type block) that hold `points` samples.
  int dataBlocks() const { return static_cast<int>((static_cast<long long>(points) * sampleSize() + 255) / 256); }
};

// Period of a PeriodCode in milliseconds (0 for a count of 0).
long long periodMilliseconds(std::uint8_t periodCode);

}  // namespace dalvo::sim
