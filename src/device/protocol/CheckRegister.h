// The 16-bit check that protects every command and reply on the instrument's line: a shift
// register fed bit by bit, least significant bit first.
#pragma once
#include <QtGlobal>

namespace dalvo {

inline constexpr quint16 CheckStart = 0x5AA5;

// Feeds one byte into `reg` and returns the new register value.
constexpr quint16 UpdateCheck(quint16 reg, quint8 byte) {
  for (int i = 0; i < 8; ++i) {
    const unsigned bit = (byte >> i) & 1u;
    const unsigned f = bit ^ ((reg >> 6) & 1u) ^ ((reg >> 8) & 1u) ^ ((reg >> 11) & 1u) ^ ((reg >> 15) & 1u);
    reg = quint16((unsigned(reg) << 1) | f);
  }
  return reg;
}

constexpr quint16 UpdateCheck(quint16 reg, const quint8* bytes, int count) {
  for (int i = 0; i < count; ++i) reg = UpdateCheck(reg, bytes[i]);
  return reg;
}

// The check of `count` bytes fed into a register started at CheckStart.
constexpr quint16 CheckOf(const quint8* bytes, int count) { return UpdateCheck(CheckStart, bytes, count); }

// The check value a reply carries in its last two bytes, low byte first.
constexpr quint16 ReplyCheck(const quint8* twoBytes) { return quint16(twoBytes[0] | (twoBytes[1] << 8)); }

// A register with the program's usage: reset before every command, fed by every byte sent and
// by the reply's payload. The simulated instrument keeps its side of the check with it too.
class CheckRegister {
 public:
  void Reset() { value_ = CheckStart; }
  void Feed(quint8 byte) { value_ = UpdateCheck(value_, byte); }
  void Feed(const quint8* bytes, int count) { value_ = UpdateCheck(value_, bytes, count); }
  void Feed(const char* bytes, qsizetype count) { Feed(reinterpret_cast<const quint8*>(bytes), int(count)); }
  quint16 Value() const { return value_; }

 private:
  quint16 value_ = CheckStart;
};

}  // namespace dalvo
