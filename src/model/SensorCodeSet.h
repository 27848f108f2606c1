// A compile-time set of sensor type codes written as inclusive ranges, so the vocabulary tables
// read like the lists of codes they stand for.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

namespace dalvo {

struct CodeRange {
  constexpr CodeRange(int code) : first(code), last(code) {}  // implicit: a lone code in a list
  constexpr CodeRange(int firstCode, int lastCode) : first(firstCode), last(lastCode) {}
  int first;
  int last;
};

class CodeSet {
 public:
  constexpr CodeSet(std::initializer_list<CodeRange> ranges) {
    for (const CodeRange& r : ranges)
      for (int c = r.first; c <= r.last; ++c) bits_[c >> 6] |= std::uint64_t{1} << (c & 63);
  }
  constexpr bool contains(std::uint8_t code) const { return (bits_[code >> 6] >> (code & 63)) & 1u; }

 private:
  std::array<std::uint64_t, 4> bits_{};
};

}  // namespace dalvo
