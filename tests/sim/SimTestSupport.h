// Helpers for the simulator tests: commands as the program frames them, a reply collected on
// the virtual clock, and little-endian fields.
#pragma once
#include <QByteArray>
#include <cstdint>
#include <initializer_list>

#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "device/protocol/CheckRegister.h"

namespace dalvo::sim::test {

inline QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(char(v & 0xFF));
  return out;
}

inline QByteArray readVersionCommand() { return QByteArray::fromHex("01fe"); }
inline QByteArray readParamsCommand() { return QByteArray::fromHex("02fd"); }
inline QByteArray readBlockCommand(int block) {
  return bytes({0x03, 0xFC, block & 0xFF, block >> 8});
}
inline QByteArray readScreenCommand() {
  const std::uint8_t head[] = {0x08, 0xF7};
  const std::uint16_t check = CheckOf(head, 2);
  return bytes({0x08, 0xF7, check & 0xFF, check >> 8});
}
inline QByteArray pressKeyCommand(std::uint8_t key) {
  return bytes({0x09, 0xF6, key, ~key});
}

inline unsigned le16(const QByteArray& b, int at) {
  return std::uint8_t(b[at]) | (unsigned(std::uint8_t(b[at + 1])) << 8);
}
inline std::uint32_t le32(const QByteArray& b, int at) { return le16(b, at) | (std::uint32_t(le16(b, at + 2)) << 16); }

// Whether the last two bytes of `reply` are the check of `covered` + the payload before them
// (covered: the command bytes the check runs over; empty for a screen image).
inline bool checkMatches(const QByteArray& covered, const QByteArray& reply) {
  if (reply.size() < 2) return false;
  CheckRegister reg;
  reg.Feed(covered.constData(), covered.size());
  reg.Feed(reply.constData(), reply.size() - 2);
  return reg.Value() == le16(reply, int(reply.size()) - 2);
}

// Sends `command` and collects up to `length` reply bytes, giving up once no byte has come for
// `stallMs` (as the program does after 1000 ms).
inline QByteArray transact(SerialLine& line, const QByteArray& command, int length, int stallMs = 1000) {
  line.write(command.constData(), command.size());
  QByteArray reply;
  while (reply.size() < length) {
    if (line.bytesAvailable() <= 0 && !line.waitForInput(stallMs)) break;
    QByteArray chunk(line.bytesAvailable(), '\0');
    chunk.resize(line.read(chunk.data(), std::min<qint64>(chunk.size(), length - reply.size())));
    reply += chunk;
  }
  return reply;
}

}  // namespace dalvo::sim::test
