// Sample bit patterns that carry a sensor error or "no value" in place of a measurement.
#include "model/Measurement.h"

#include <bit>

namespace dalvo {
namespace {
constexpr std::uint32_t kNoValue = 0xFFFFFFFFu;
constexpr std::uint32_t kNegativeInfinity = 0xFF800000u;  // and above it: the negative NaNs
constexpr std::uint32_t kErrorBase = 0x7E967600u;         // 1e38; its low byte is the error code
constexpr std::uint32_t kSignBit = 0x80000000u;
}  // namespace

int ClassifyValue(std::uint32_t bits) {
  if (bits == kNoValue) return 2;
  if (bits >= kNegativeInfinity) return 1;
  if ((bits & 0xFFFFFF00u) == kErrorBase) return 1;
  return 0;
}

bool IsSpecialValue(float value) {
  // The sign is flipped on the pattern: negating a NaN in arithmetic need not touch its bits.
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  return ClassifyValue(bits) != 0 || ClassifyValue(bits ^ kSignBit) != 0;
}

}  // namespace dalvo
