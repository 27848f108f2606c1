// The words of a sample file: little-endian float32, one per channel and row. Each stored word
// is classified once here as a value, a sensor error or "no value". (Row access: SampleFile in
// model/ProcessStore.h; block reads: RowStream.)
#pragma once
#include <cstdint>

#include "model/ProcessStore.h"

namespace dalvo {

enum class SampleKind : std::uint8_t { Value, SensorError, NoValue };

// What a stored word means. A sensor error is any pattern the instrument uses for one, also
// with its sign flipped; "no value" is the erased pattern.
SampleKind ClassifySample(std::uint32_t bits);

struct Sample {
  float value = 0;  // the stored float, meaningful only for SampleKind::Value
  SampleKind kind = SampleKind::NoValue;
  bool isValue() const { return kind == SampleKind::Value; }
  static Sample of(std::uint32_t bits) { return {WordToFloat(bits), ClassifySample(bits)}; }
};

}  // namespace dalvo
