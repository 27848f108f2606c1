// CheckSampleAlarms: the whole-sample error rule first, then each value against its sensor's
// limits.
#include "alarms/SampleAlarmCheck.h"

#include <cstring>

#include "alarms/AlarmLines.h"
#include "alarms/LimitsFile.h"
#include "model/Measurement.h"

namespace dalvo {

namespace {

// The adapter 33 delivers one value of its own even when every sensor failed.
constexpr std::uint8_t kSelfValueAdapter = 0x33;

// Every value but the last must be special. The last may be an ordinary number only when the final
// adapter is the self-value one: error, error, 21.5 counts as a whole-sample error there, but not
// behind another adapter.
bool isWholeSampleError(const LiveProcess& process, std::span<const float> values) {
  if (values.empty()) return true;
  const std::size_t last = values.size() - 1;
  for (std::size_t i = 0; i < last; ++i)
    if (!IsSpecialValue(values[i])) return false;
  if (IsSpecialValue(values[last])) return true;
  return !process.adapters.empty() && process.adapters.back().number == kSelfValueAdapter;
}

}  // namespace

std::vector<float> SampleValues(const unsigned char* bytes, int count) {
  static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "samples are little-endian");
  // A negative count is treated as zero; otherwise `bytes` must hold four bytes for each value
  // counted.
  std::vector<float> values(std::size_t(count > 0 ? count : 0));
  std::memcpy(values.data(), bytes, values.size() * sizeof(float));
  return values;
}

SampleAlarms CheckSampleAlarms(const LiveProcess& process, std::span<const float> values, int sampleIndex,
                               const LimitsFile& limits, bool errorMessages, const TextContext& text) {
  SampleAlarms out;
  // Must live until the function returns, so that the limit reads in the loop fall within this one
  // batch.
  const IniFile::ReadBatch oneLookAtTheLimits(limits.file());
  const double time = process.start + double(sampleIndex) * process.period;
  // One line stands for the whole sample here, in place of a line per sensor. With error messages
  // off, special values are passed over one by one below.
  if (errorMessages && isWholeSampleError(process, values)) {
    out.lines << WholeSampleErrorLine(time, text.language);
    out.soundDue = true;
    return out;
  }
  std::size_t position = 0;
  for (const AdapterSlot& adapter : process.adapters) {
    for (int s = 0; s < SensorsPerAdapter; ++s) {
      if (!adapter.isChannel(s)) continue;
      // A sample shorter than the channel list ends the check but keeps the lines already found.
      if (position >= values.size()) return out;
      const float value = values[position++];
      if (!IsDisplayableType(adapter.codes[s])) continue;
      AlarmKind kind;
      // Tested before the limits because an error code near 1e38 would otherwise compare as beyond
      // a limit.
      if (IsSpecialValue(value)) {
        if (!errorMessages) continue;
        kind = AlarmKind::SensorError;
      } else {
        const ColumnLimits bounds = limits.limitsOf(ColumnKey(adapter.number, s));
        // A value equal to the limit already alarms, and the lower limit wins if both match.
        if (bounds.lower && value <= *bounds.lower) kind = AlarmKind::BelowLimit;
        else if (bounds.upper && value >= *bounds.upper) kind = AlarmKind::AboveLimit;
        else continue;
      }
      out.lines << SensorAlarmLine(kind, adapter.number, s, time, text);
      out.soundDue = true;
    }
  }
  return out;
}

}  // namespace dalvo
