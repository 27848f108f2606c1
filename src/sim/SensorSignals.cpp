// Sensor readings: a per-channel level, a daily swing and a little noise, in each type's stored
// unit, so tables and graphs of simulated processes look like a building-physics lab's.
#include "sim/SensorSignals.h"

#include <bit>
#include <cmath>

namespace dalvo::sim {
namespace {

struct Signal {
  double level;   // typical value
  double spread;  // channels of one type differ by up to this much
  double swing;   // amplitude of the daily cycle
  double noise;   // peak-to-peak sample noise
  double creep = 0;  // drift per day (displacement under load)
};

Signal signalOf(std::uint8_t t) {
  if (t == 4) return {150, 60, 5, 0.2};
  if (t == 9 || t == 10) return {450, 200, 20, 1};
  if (t >= 11 && t <= 13) return {700, 300, 25, 1.5};
  if (t == 136) return {3, 6, 6, 0.1};
  if (t == 73) return {9, 3, 1.5, 0.05};
  if (t <= 3 || t == 72 || (t >= 80 && t <= 83) || (t >= 112 && t <= 119)) return {21, 4, 2.5, 0.05};
  if (t == 14 || t == 15) return {2.2, 2, 0.1, 0.02};
  if (t == 16 || t == 17) return {35, 40, 25, 1};
  if (t == 19 || (t >= 64 && t <= 71) || t == 137) return {52, 16, 8, 0.3};
  if (t == 104) return {120, 60, 10, 1};
  if (t == 29) return {0.6, 0.8, 0.05, 0.005};
  if (t >= 128 && t <= 135) return {101325, 1500, 150, 5};
  if (t >= 39 && t <= 43) {
    const double scale = t == 39 ? 1 : t == 40 ? 2 : t == 41 ? 5 : 10;
    return {0.8 * scale, 2 * scale, 0.05 * scale, 0.002 * scale, 0.02 * scale};
  }
  if (t == 49 || t == 120) return {250, 200, 2, 0.3};
  if (t == 50 || t == 121) return {12, 8, 0.1, 0.01};
  if (t == 51 || t == 122) return {480, 300, 5, 0.5};
  if (t == 52 || t == 123) return {35, 25, 0.5, 0.05};
  if (t == 53 || t == 124) return {160, 100, 2, 0.2};
  if (t == 54 || t == 125) return {4.5, 3, 0.05, 0.005};
  if (t == 55 || t == 126) return {120, 400, 40, 2};
  if (t >= 57 && t <= 59) return {12, 40, 3, 0.1};
  if (t == 84 || t == 85) return {2500, 1500, 20, 2};
  if (t == 86) return {4.7, 4, 0.1, 0.005};
  if (t >= 96 && t <= 103) return {1450, 800, 5, 0.5};
  return {5, 5, 1, 0.1};
}

bool isPercent(std::uint8_t t) { return t == 19 || (t >= 64 && t <= 71) || t == 137; }

double unitInterval(std::uint64_t h) { return double(h >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace

std::uint64_t mixBits(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  std::uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull ^
                    (c + 0x94D049BB133111EBull) * 0xD6E8FEB86659FD39ull;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x;
}

std::uint32_t sensorWord(std::uint8_t typeCode, std::uint32_t seed, int channel, long long k, double seconds) {
  const std::uint64_t h = mixBits(seed, std::uint64_t(channel), std::uint64_t(k));
  // About one reading in 700 is a sensor error or a missing value, as on a real installation.
  if (h % 700 == 0) {
    switch ((h >> 24) % 3) {
      case 0: return 0x7E967600u | std::uint32_t((h >> 32) & 0xFF);  // 1e38 carrying an error code
      case 1: return 0xFFFFFFFFu;                                     // no value
      default: return 0xFF800000u;                                    // -infinity: sensor error
    }
  }
  const Signal s = signalOf(typeCode);
  const std::uint64_t ch = mixBits(seed, std::uint64_t(channel), 0xC0FFEEull);
  const double offset = s.spread * (unitInterval(ch) - 0.5);
  const double phase = unitInterval(ch * 0x2545F4914F6CDD1Dull);
  const double days = seconds / 86400.0;
  const double noise = s.noise * (unitInterval(h) - 0.5);
  double v = s.level + offset + s.swing * std::sin(2 * M_PI * (days + phase)) + noise + s.creep * days;
  if (isPercent(typeCode)) v = std::fmin(100.0, std::fmax(0.0, v));
  return std::bit_cast<std::uint32_t>(static_cast<float>(v));
}

}  // namespace dalvo::sim
