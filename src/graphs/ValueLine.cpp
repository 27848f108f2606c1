// A column of samples into a value line: the words of a stretch without specials are converted
// in one tight loop and appended at once; specials and the value after them take the
// one-sample rule.
#include "graphs/ValueLine.h"

namespace dalvo {

int ValueLineAppender::convertStretch(const std::uint32_t* words, std::size_t stride, int rows) {
  if (stretch_.size() < std::size_t(rows)) stretch_.resize(std::size_t(rows));
  float* out = stretch_.data();
  int n = 0;
  // A stored float converted to double and back is itself: without a conversion the words are
  // the points' values.
  if (toDisplay_.identity()) {
    for (; n < rows && !IsSpecialWord(words[std::size_t(n) * stride]); ++n) out[n] = WordToFloat(words[std::size_t(n) * stride]);
  } else {
    for (; n < rows && !IsSpecialWord(words[std::size_t(n) * stride]); ++n)
      out[n] = static_cast<float>(toDisplay_(WordToFloat(words[std::size_t(n) * stride])));
  }
  return n;
}

void ValueLineAppender::addColumn(const SampleTimes& times, std::int64_t firstRow, const std::uint32_t* words,
                                  std::size_t stride, int rows) {
  int r = 0;
  while (r < rows) {
    const std::uint32_t word = words[std::size_t(r) * stride];
    if (gapOpen_ || IsSpecialWord(word)) {
      add(times.at(firstRow + r), WordToFloat(word));
      ++r;
      continue;
    }
    const int n = convertStretch(words + std::size_t(r) * stride, stride, rows - r);
    series_->addEvenPoints(times.start, times.period, firstRow + r, std::span<const float>(stretch_.data(), std::size_t(n)));
    lastValue_ = toDisplay_(WordToFloat(words[std::size_t(r + n - 1) * stride]));
    lineStarted_ = true;
    r += n;
  }
}

}  // namespace dalvo
