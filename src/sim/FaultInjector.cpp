// A splitmix64 stream keeps the faults identical on every platform for the same seed.
#include "sim/FaultInjector.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace dalvo::sim {

FaultInjector::FaultInjector(const FaultConfig& config) { configure(config); }

// Restarts the random stream at the seed and zeroes the counts, but leaves faults queued by
// forceNext() in place, so they still hit the next replies.
void FaultInjector::configure(const FaultConfig& config) {
  config_ = config;
  state_ = config.seed;
  counts_ = {};
}

void FaultInjector::forceNext(FaultKind kind, int param) { forced_.emplace_back(kind, param); }

std::uint64_t FaultInjector::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

FaultKind FaultInjector::apply(QByteArray& reply, int& delayMs) {
  ++counts_.replies;
  delayMs = 0;
  FaultKind kind = FaultKind::None;
  int param = -1;
  // A queued fault takes precedence and skips the rate draw. Otherwise the top 53 bits of next(),
  // scaled by 2^-53, give a number in [0, 1), so a rate of 1 always hits and a rate of 0 draws
  // nothing.
  if (!forced_.empty()) {
    std::tie(kind, param) = forced_.front();
    forced_.pop_front();
  } else if (config_.rate > 0 && double(next() >> 11) * (1.0 / 9007199254740992.0) < config_.rate) {
    std::vector<FaultKind> kinds;
    if (config_.drop) kinds.push_back(FaultKind::Drop);
    if (config_.corrupt) kinds.push_back(FaultKind::Corrupt);
    if (config_.delay) kinds.push_back(FaultKind::Delay);
    // A one-byte reply cannot be cut and still keep a byte, so it is not offered this kind.
    if (config_.truncate && reply.size() > 1) kinds.push_back(FaultKind::Truncate);
    if (!kinds.empty()) kind = kinds[below(int(kinds.size()))];
  }

  switch (kind) {
    case FaultKind::None:
      break;
    case FaultKind::Drop:
      reply.clear();
      ++counts_.dropped;
      break;
    case FaultKind::Corrupt: {
      // One flipped bit: the check register maps every single-bit error to a different
      // check, and an echo byte with a flipped bit no longer matches.
      if (reply.isEmpty()) break;
      const int at = below(int(reply.size()));
      reply[at] = static_cast<char>(reply[at] ^ (1 << below(8)));
      ++counts_.corrupted;
      break;
    }
    case FaultKind::Delay:
      // With the defaults, below(1451) adds 0 to 1450 to 50, giving 50 to 1500 ms. A maximum below
      // the minimum yields the minimum.
      delayMs = param >= 0 ? param
                           : config_.minDelayMs + below(std::max(1, config_.maxDelayMs - config_.minDelayMs + 1));
      ++counts_.delayed;
      break;
    case FaultKind::Truncate: {
      // At least one byte is lost: a 10-byte reply keeps 1 to 9. The later max() covers a forced
      // cut of an empty reply, where this is -1.
      const int keep = param >= 0 ? std::min<int>(param, int(reply.size()) - 1) : 1 + below(int(reply.size()) - 1);
      reply.truncate(std::max(0, keep));
      ++counts_.truncated;
      break;
    }
  }
  return kind;
}

}  // namespace dalvo::sim
