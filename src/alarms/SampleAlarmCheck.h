// The live check of one new sample of a process still recording: sensor errors and values
// beyond the limits become alarm lines, and the sound is due once for a sample with any line.
// Runs on the device worker; the lines are shown by the alarm window.
#pragma once
#include <QStringList>
#include <span>
#include <vector>

#include "model/ProcessLayout.h"
#include "model/TextContext.h"

namespace dalvo {

class LimitsFile;

// The process whose samples arrive, as its directory block and type block describe it.
struct LiveProcess {
  std::vector<AdapterSlot> adapters;  // in the header's order; number = the adapter's byte
  double start = 0;                   // date-time of sample 0
  double period = 0;                  // days
};

struct SampleAlarms {
  QStringList lines;
  bool soundDue = false;
};

// `values` holds the sample's values in delivery order. Sensors take values in adapter order,
// within an adapter sensors 1 to 8, each at its true position in the row (a counted sensor
// that is not shown still takes its place); values beyond the last sensor are not checked.
// The limits are read from the file on every call, so a change applies to the next sample.
SampleAlarms CheckSampleAlarms(const LiveProcess& process, std::span<const float> values, int sampleIndex,
                               const LimitsFile& limits, bool errorMessages, const TextContext& text);

// Little-endian 32-bit words to floats.
std::vector<float> SampleValues(const unsigned char* bytes, int count);

}  // namespace dalvo
