// The process description of the live check, built from the acquisition's header and types.
#include "device/acquisition/LiveAlarmCheck.h"

#include "device/acquisition/ProcessStart.h"
#include "model/Measurement.h"

namespace dalvo {

LiveProcess LiveProcessOf(const ProcessHeader& header, const TypeTable& types) {
  LiveProcess process;
  // The count comes from the instrument's block, so it is capped at the number of slots before it
  // indexes the arrays. A count of 3 with identifiers 5, 9, 0xFF gives two adapters.
  const int count = std::min<int>(header.AdapterCount, MaxAdapterSlots);
  for (int i = 0; i < count && header.AdapterIds[i] != 0xFF; ++i) {
    AdapterSlot slot;
    slot.number = header.AdapterIds[i];
    slot.mask = header.ExclusionMasks[i];
    for (int s = 0; s < SensorsPerAdapter && types.Codes[i][s] < NoSensorTypeCode; ++s) slot.codes[s] = types.Codes[i][s];
    process.adapters.push_back(slot);
  }
  process.start = RepairedStart(header).start;
  process.period = PeriodToDays(header.PeriodCode);
  return process;
}

SampleAlarms LiveAlarmCheck::check(const ProcessHeader& header, const TypeTable& types, const quint8* sample, int index,
                                   const TextContext& text) {
  // The process description is rebuilt for each sample, so a new header or type table counts from
  // the next sample on. The sample must hold ValuesPerSample values.
  const std::vector<float> values = SampleValues(sample, header.ValuesPerSample);
  return CheckSampleAlarms(LiveProcessOf(header, types), values, index, limits_, limits_.errorMessagesEnabled(), text);
}

}  // namespace dalvo
