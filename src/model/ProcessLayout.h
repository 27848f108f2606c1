// The in-memory channel layout of one stored process: its sample count and up to 32 adapter
// slots with exclusion masks and sensor type codes.
#pragma once
#include <array>
#include <cstdint>

namespace dalvo {

constexpr std::uint8_t NoSensorCode = 138;
constexpr int MaxAdapterSlots = 32;
constexpr int SensorsPerAdapter = 8;

struct AdapterSlot {
  std::uint8_t number = 0;  // the instrument's adapter byte; 0 = free slot
  std::uint8_t mask = 0;    // bit j set: sensor j excluded
  std::array<std::uint8_t, SensorsPerAdapter> codes{NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode,
                                                    NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode};

  // A sensor that has values in every row of the sample file.
  bool isChannel(int sensor) const { return codes[sensor] < NoSensorCode && !(mask & (1u << sensor)); }
};

struct ProcessLayout {
  std::int32_t point = 0;
  std::array<AdapterSlot, MaxAdapterSlots> adapters{};
};

}  // namespace dalvo
