// The instrument's side of the line check; the register arithmetic is the one the program uses.
#include "sim/CheckRegister.h"

#include "device/protocol/CheckRegister.h"

namespace dalvo::sim {

void CheckRegister::feed(std::uint8_t byte) { value_ = UpdateCheck(value_, byte); }

void CheckRegister::feed(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) feed(data[i]);
}

std::uint16_t checkOf(const std::uint8_t* data, std::size_t size) {
  CheckRegister reg;
  reg.feed(data, size);
  return reg.value();
}

}  // namespace dalvo::sim
