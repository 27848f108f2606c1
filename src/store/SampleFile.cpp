// The classification of stored words.
#include "store/SampleFile.h"

#include "model/Measurement.h"

namespace dalvo {

SampleKind ClassifySample(std::uint32_t bits) {
  if (bits == kNoValueBits) return SampleKind::NoValue;
  return IsSpecialValue(WordToFloat(bits)) ? SampleKind::SensorError : SampleKind::Value;
}

}  // namespace dalvo
