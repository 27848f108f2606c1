// Seeded line trouble for the simulated instrument: replies dropped, damaged, late or cut short,
// at a given rate, the same way every run with the same seed.
#pragma once
#include <QByteArray>
#include <cstdint>
#include <deque>

namespace dalvo::sim {

enum class FaultKind { None, Drop, Corrupt, Delay, Truncate };

struct FaultConfig {
  double rate = 0;  // share of replies that go wrong, 0 .. 1
  std::uint64_t seed = 1;
  bool drop = true, corrupt = true, delay = true, truncate = true;  // kinds chosen from
  int minDelayMs = 50, maxDelayMs = 1500;  // a late reply starts this much later
};

struct FaultCounts {
  int replies = 0, dropped = 0, corrupted = 0, delayed = 0, truncated = 0;
};

class FaultInjector {
 public:
  explicit FaultInjector(const FaultConfig& config = {});

  void configure(const FaultConfig& config);
  const FaultConfig& config() const { return config_; }
  // The next reply gets this fault whatever the rate. `param` is the delay in ms or the bytes
  // kept of a cut reply; -1 picks one at random.
  void forceNext(FaultKind kind, int param = -1);

  // Decides the fate of a reply about to be sent and applies it: the reply may be emptied
  // (dropped), get one bit flipped (so its check fails or its echo no longer matches) or be
  // cut short; `delayMs` receives the extra time before its first byte.
  FaultKind apply(QByteArray& reply, int& delayMs);
  const FaultCounts& counts() const { return counts_; }

 private:
  std::uint64_t next();
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

  FaultConfig config_;
  std::uint64_t state_ = 0;
  std::deque<std::pair<FaultKind, int>> forced_;
  FaultCounts counts_;
};

}  // namespace dalvo::sim
