// The instrument's check register: feedback from bits 6, 8, 11 and 15 of the register.
#include "sim/CheckRegister.h"

namespace dalvo::sim {

void CheckRegister::feed(std::uint8_t byte) {
  unsigned r = value_;
  for (int i = 0; i < 8; ++i) {
    const unsigned bit = (byte >> i) & 1u;
    const unsigned f = bit ^ ((r >> 6) & 1u) ^ ((r >> 8) & 1u) ^ ((r >> 11) & 1u) ^ ((r >> 15) & 1u);
    r = ((r << 1) | f) & 0xFFFFu;
  }
  value_ = static_cast<std::uint16_t>(r);
}

void CheckRegister::feed(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) feed(data[i]);
}

std::uint16_t checkOf(const std::uint8_t* data, std::size_t size) {
  CheckRegister reg;
  reg.feed(data, size);
  return reg.value();
}

}  // namespace dalvo::sim
