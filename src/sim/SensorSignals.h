// Plausible sensor readings for the simulated instrument: each type code gets values in its
// stored unit (degC, %, Pa, W/m2, mm, arc minutes ...), with an occasional sensor error.
#pragma once
#include <cstdint>

namespace dalvo::sim {

// The 32-bit word (IEEE single, or a special pattern) that sensor `channel` of a process with
// `seed` delivers as sample `k`, taken `seconds` after the start. Pure and repeatable.
std::uint32_t sensorWord(std::uint8_t typeCode, std::uint32_t seed, int channel, long long k, double seconds);

// A well mixed 64-bit hash of three numbers, shared by everything random in the simulator.
std::uint64_t mixBits(std::uint64_t a, std::uint64_t b, std::uint64_t c);

}  // namespace dalvo::sim
