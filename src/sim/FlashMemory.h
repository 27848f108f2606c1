// The instrument's flash memory: 4096 blocks of 256 bytes, erased to 0xFF, and the circular
// block ranges its directory and data areas live in.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace dalvo::sim {

constexpr int BlockSize = 256;
constexpr int BlockCount = 4096;
using Block = std::array<std::uint8_t, BlockSize>;

class FlashMemory {
 public:
  FlashMemory();

  const Block& block(int n) const { return blocks_[n]; }
  Block& block(int n) { return blocks_[n]; }
  void erase(int n) { blocks_[n].fill(0xFF); }

 private:
  std::vector<Block> blocks_;
};

// A circular range of blocks first..last: after last comes first again.
struct CircularRange {
  int first = 0;
  int last = 0;

  int size() const { return last - first + 1; }
  bool contains(int b) const { return b >= first && b <= last; }
  int next(int b) const { return b < last ? b + 1 : first; }
  int previous(int b) const { return b > first ? b - 1 : last; }
  // The block `steps` blocks after `b`, going round as often as needed.
  int advance(int b, long long steps) const {
    return first + static_cast<int>((static_cast<long long>(b - first) + steps) % size());
  }
  // Steps from `from` forward to `to` (0 when equal).
  int distance(int from, int to) const { return ((to - from) % size() + size()) % size(); }
};

}  // namespace dalvo::sim
