// The instrument's receiver: turns the bytes arriving on its line into commands, skipping
// bytes that start no valid command and forgetting a command left half-sent.
#pragma once
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

namespace dalvo::sim {

enum class CommandCode : std::uint8_t {
  ReadVersion = 0x01,
  ReadParams = 0x02,
  ReadBlock = 0x03,
  ReadScreen = 0x08,
  PressKey = 0x09,
};

struct Command {
  CommandCode code = CommandCode::ReadVersion;
  int block = 0;          // ReadBlock: block number
  std::uint8_t key = 0;   // PressKey: key code
};

class CommandDecoder {
 public:
  // A command whose next byte comes later than this is abandoned.
  static constexpr qint64 InterByteTimeoutUs = 100'000;

  // Feeds one byte that arrived at `timeUs`; returns a command when the byte completes one.
  std::optional<Command> feed(std::uint8_t byte, qint64 timeUs);
  void reset() { pending_.clear(); }
  // Bytes thrown away because they did not form a command.
  int discarded() const { return discarded_; }

 private:
  std::optional<Command> tryDecode();

  std::vector<std::uint8_t> pending_;
  qint64 lastUs_ = 0;
  int discarded_ = 0;
};

}  // namespace dalvo::sim
