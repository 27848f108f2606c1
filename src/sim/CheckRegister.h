// The instrument's 16-bit check register: a shift register fed least significant bit first,
// protecting commands and replies on the serial line.
#pragma once
#include <cstddef>
#include <cstdint>

namespace dalvo::sim {

class CheckRegister {
 public:
  static constexpr std::uint16_t StartValue = 0x5AA5;

  explicit CheckRegister(std::uint16_t start = StartValue) : value_(start) {}

  void reset(std::uint16_t start = StartValue) { value_ = start; }
  void feed(std::uint8_t byte);
  void feed(const std::uint8_t* data, std::size_t size);
  void feed(const char* data, std::size_t size) { feed(reinterpret_cast<const std::uint8_t*>(data), size); }
  std::uint16_t value() const { return value_; }

 private:
  std::uint16_t value_;
};

// The check of `size` bytes fed into a register started at 0x5AA5.
std::uint16_t checkOf(const std::uint8_t* data, std::size_t size);

}  // namespace dalvo::sim
