// The live limit check as the device worker runs it: each sample appended to the process still
// recording is checked against the limits file, with the process described by the directory
// block and type codes the acquisition holds.
#pragma once
#include <QString>

#include "alarms/LimitsFile.h"
#include "alarms/SampleAlarmCheck.h"
#include "device/protocol/DeviceBlocks.h"

namespace dalvo {

// The adapters of `header` in its order (up to AdapterCount, ending at an identifier 0xFF),
// each with its type codes up to the first code that means no sensor, as the stored parameter
// file lists them; the start repaired as the stored process's.
LiveProcess LiveProcessOf(const ProcessHeader& header, const TypeTable& types);

class LiveAlarmCheck {
 public:
  explicit LiveAlarmCheck(const QString& limitsPath) : limits_(limitsPath) {}

  // The lines of one sample in the language and with the sensor names of `text`; sensor errors
  // are reported when the limits file's ErrorEnable switch is on.
  SampleAlarms check(const ProcessHeader& header, const TypeTable& types, const quint8* sample, int index,
                     const TextContext& text);

  LimitsFile& limits() { return limits_; }

 private:
  LimitsFile limits_;
};

}  // namespace dalvo
