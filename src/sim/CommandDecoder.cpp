// Command framing: a command byte, its complement, then the command's arguments. ReadScreen
// carries the check of its first two bytes and PressKey the complement of its key; a command
// failing those is ignored, as the instrument does.
#include "sim/CommandDecoder.h"

#include "device/protocol/CheckRegister.h"

namespace dalvo::sim {
namespace {

int lengthOf(std::uint8_t code) {
  switch (code) {
    case 0x01:
    case 0x02: return 2;
    case 0x03:
    case 0x08:
    case 0x09: return 4;
    default: return 0;
  }
}

}  // namespace

std::optional<Command> CommandDecoder::feed(std::uint8_t byte, qint64 timeUs) {
  if (!pending_.empty() && timeUs - lastUs_ > InterByteTimeoutUs) {
    discarded_ += int(pending_.size());
    pending_.clear();
  }
  lastUs_ = timeUs;
  pending_.push_back(byte);
  return tryDecode();
}

std::optional<Command> CommandDecoder::tryDecode() {
  while (!pending_.empty()) {
    const std::uint8_t code = pending_[0];
    const int length = lengthOf(code);
    if (length == 0 || (pending_.size() >= 2 && pending_[1] != std::uint8_t(~code))) {
      pending_.erase(pending_.begin());  // not a command start: look for one further on
      ++discarded_;
      continue;
    }
    if (int(pending_.size()) < length) return std::nullopt;

    Command c;
    c.code = static_cast<CommandCode>(code);
    bool valid = true;
    if (code == 0x03) c.block = pending_[2] | (pending_[3] << 8);
    if (code == 0x08) valid = CheckOf(pending_.data(), 2) == (pending_[2] | (pending_[3] << 8));
    if (code == 0x09) {
      c.key = pending_[2];
      valid = pending_[3] == std::uint8_t(~pending_[2]);
    }
    if (!valid) discarded_ += length;
    pending_.clear();
    if (valid) return c;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace dalvo::sim
