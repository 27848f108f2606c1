// A column of samples into a value line: the words of a stretch without specials are converted
// in one tight loop and appended at once; specials and the value after them take the
// one-sample rule.
#include "graphs/ValueLine.h"

#include <bit>

namespace dalvo {

namespace {

bool isSpecial(float stored) { return IsSpecialWord(std::bit_cast<std::uint32_t>(stored)); }

// IsSpecialWord as the top bit of plain integer arithmetic, which the compiler turns into
// vector instructions over a run of words: a magnitude of 0x7F800000 or more carries into the
// top bit when 0x800000 is added, and a magnitude of 0x7E9676xx leaves 0 after the xor and the
// shift, which 1 taken from wraps round to all ones.
std::uint32_t specialBit(float stored) {
  const std::uint32_t magnitude = std::bit_cast<std::uint32_t>(stored) & 0x7FFFFFFFu;
  return ((magnitude + 0x00800000u) | (((magnitude ^ 0x7E967600u) >> 8) - 1u)) >> 31;
}

// How many of a packed column's first `rows` words are values: sixteen words are tested
// together, without a branch on each, since specials are rare and a block's column is mostly
// values.
int valuesBeforeSpecial(const float* stored, int rows) {
  int n = 0;
  for (; n + 16 <= rows; n += 16) {
    std::uint32_t any = 0;
    for (int k = 0; k < 16; ++k) any |= specialBit(stored[n + k]);
    if (any) break;
  }
  while (n < rows && !isSpecial(stored[n])) ++n;
  return n;
}

}  // namespace

std::span<const float> ValueLineAppender::convertStretch(const float* stored, std::size_t stride, int rows) {
  // A stored float converted to double and back is itself: without a conversion the words are
  // the points' values.
  if (stride == 1 && toDisplay_.identity()) return {stored, std::size_t(valuesBeforeSpecial(stored, rows))};
  if (stretch_.size() < std::size_t(rows)) stretch_.resize(std::size_t(rows));
  float* out = stretch_.data();
  int n = 0;
  for (; n < rows && !isSpecial(stored[std::size_t(n) * stride]); ++n)
    out[n] = static_cast<float>(toDisplay_(stored[std::size_t(n) * stride]));
  return {out, std::size_t(n)};
}

void ValueLineAppender::addColumn(const SampleTimes& times, std::int64_t firstRow, const float* stored,
                                  std::size_t stride, int rows) {
  int r = 0;
  while (r < rows) {
    const float value = stored[std::size_t(r) * stride];
    if (gapOpen_ || isSpecial(value)) {
      add(times.at(firstRow + r), value);
      ++r;
      continue;
    }
    const std::span<const float> stretch = convertStretch(stored + std::size_t(r) * stride, stride, rows - r);
    series_->addEvenPoints(times.start, times.period, firstRow + r, stretch);
    lastValue_ = toDisplay_(stored[std::size_t(r) * stride + (stretch.size() - 1) * stride]);
    lineStarted_ = true;
    r += int(stretch.size());
  }
}

}  // namespace dalvo
