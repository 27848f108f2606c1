// A column of samples into a value line: the words of a stretch without specials are converted
// in one tight loop and appended at once; specials and the value after them take the
// one-sample rule.
#include "graphs/ValueLine.h"

#include <algorithm>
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

// Whether a block with this range (its NaNs skipped) may hold a special word: every special is
// a NaN or has a magnitude of at least the lowest sensor-error word's, so a block within that
// magnitude and without a NaN holds none. Cheaper per word than testing each, and a block that
// may hold one is then tested word by word.
bool mayHoldSpecial(chart::MinMaxEnvelope::Summary range, bool anyNaN) {
  const float lowestSpecial = std::bit_cast<float>(0x7E967600u);
  return anyNaN || !(range.max < lowestSpecial && range.min > -lowestSpecial);
}

}  // namespace

std::span<const float> ValueLineAppender::convertStretch(const float* stored, std::size_t stride, int rows) {
  // A stored float converted to double and back is itself: without a conversion the words are
  // the points' values.
  if (stride == 1 && toDisplay_.identity()) return {stored, std::size_t(valuesBeforeSpecial(stored, rows))};
  std::size_t n = 0;
  if (stride == 1) n = std::size_t(valuesBeforeSpecial(stored, rows));
  else
    while (n < std::size_t(rows) && !isSpecial(stored[n * stride])) ++n;
  if (stretch_.size() < n) stretch_.resize(n);
  convert(stored, stride, n, stretch_.data());
  return {stretch_.data(), n};
}

void ValueLineAppender::convert(const float* stored, std::size_t stride, std::size_t n, float* out) const {
  for (std::size_t k = 0; k < n; ++k) out[k] = static_cast<float>(toDisplay_(stored[k * stride]));
}

std::size_t ValueLineAppender::scanRoom(chart::MinMaxEnvelope::KnownBlocks& known) {
  using chart::MinMaxEnvelope;
  constexpr std::size_t kBlock = MinMaxEnvelope::kBaseBlock;
  const float* words = room_.data();
  const std::size_t n = room_.size();
  summaries_.clear();
  // The words before the first whole block of the series' envelope.
  const std::size_t lead = std::min(n, (kBlock - roomIndex_ % kBlock) % kBlock);
  std::size_t i = std::size_t(valuesBeforeSpecial(words, int(lead)));
  if (i < lead) return i;
  known.first = (roomIndex_ + lead) / kBlock;
  for (; i + kBlock <= n; i += kBlock) {
    std::uint32_t unordered[4] = {};
    const MinMaxEnvelope::Summary summary =
        MinMaxEnvelope::summarise(kBlock, [block = words + i](std::size_t k) { return block[k]; },
                                  [&unordered](std::size_t lane, float v) { unordered[lane] |= std::uint32_t(v != v); });
    if (mayHoldSpecial(summary, unordered[0] | unordered[1] | unordered[2] | unordered[3])) {
      const std::size_t values = std::size_t(valuesBeforeSpecial(words + i, int(kBlock)));
      if (values < kBlock) return i + values;
    }
    summaries_.push_back(summary);
  }
  return i + std::size_t(valuesBeforeSpecial(words + i, int(n - i)));
}

void ValueLineAppender::addRoom(const SampleTimes& times, std::int64_t firstRow) {
  const std::size_t rows = room_.size();
  float* words = room_.data();
  chart::MinMaxEnvelope::KnownBlocks known{};
  std::size_t values = 0;  // the leading values, which stay where they lie
  double last = 0;
  if (!gapOpen_ && toDisplay_.identity()) {
    values = scanRoom(known);
    known.summaries = summaries_;
    if (values > 0) last = words[values - 1];
  } else if (!gapOpen_) {
    values = std::size_t(valuesBeforeSpecial(words, int(rows)));
    if (values > 0) last = toDisplay_(words[values - 1]);
    convert(words, 1, values, words);
  }
  // What follows the first special word takes the one-sample rule, from a copy: the points it
  // adds take the room's place.
  spill_.assign(words + values, words + rows);
  series_->commitEvenPoints(times.start, times.period, firstRow, values, known);
  room_ = {};
  if (values > 0) {
    lastValue_ = last;
    lineStarted_ = true;
  }
  if (!spill_.empty()) addColumn(times, firstRow + std::int64_t(values), spill_.data(), 1, int(spill_.size()));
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
