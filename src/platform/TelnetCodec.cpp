// Telnet framing state machine and builders.
#include "platform/TelnetCodec.h"

namespace dalvo::telnet {

namespace {
// A subnegotiation longer than this is not a COM-PORT answer; it is cut rather than grown.
constexpr int kMaxSubnegotiation = 64;
}  // namespace

void Parser::feed(const char* bytes, qint64 count) {
  for (qint64 i = 0; i < count; ++i) {
    const quint8 b = quint8(bytes[i]);
    switch (state_) {
      case State::Data:
        if (b == IAC) state_ = State::Iac;
        else data.append(char(b));
        break;
      case State::Iac:
        if (b == IAC) {
          data.append(char(IAC));
          state_ = State::Data;
        } else if (b >= WILL && b <= DONT) {
          verb_ = b;
          state_ = State::Option;
        } else if (b == SB) {
          sub_.clear();
          state_ = State::Sub;
        } else {
          state_ = State::Data;  // NOP, GA and the like carry nothing for us
        }
        break;
      case State::Option:
        negotiations.push_back({verb_, b});
        state_ = State::Data;
        break;
      case State::Sub:
        if (b == IAC) state_ = State::SubIac;
        else if (sub_.size() < kMaxSubnegotiation) sub_.append(char(b));
        break;
      case State::SubIac:
        if (b == IAC) {
          if (sub_.size() < kMaxSubnegotiation) sub_.append(char(IAC));
          state_ = State::Sub;
        } else if (b == SE) {
          subnegotiations.push_back(sub_);
          state_ = State::Data;
        } else {
          // A command inside a subnegotiation ends it without a valid frame.
          state_ = State::Data;
        }
        break;
    }
  }
}

QByteArray escape(const char* bytes, qint64 count) {
  QByteArray out;
  out.reserve(count + 8);
  for (qint64 i = 0; i < count; ++i) {
    out.append(bytes[i]);
    if (quint8(bytes[i]) == IAC) out.append(char(IAC));
  }
  return out;
}

QByteArray option(quint8 verb, quint8 opt) {
  QByteArray out;
  out.append(char(IAC)).append(char(verb)).append(char(opt));
  return out;
}

QByteArray comPortCommand(quint8 command, const QByteArray& value) {
  QByteArray out;
  out.append(char(IAC)).append(char(SB)).append(char(OptComPort)).append(char(command));
  out.append(escape(value.constData(), value.size()));
  out.append(char(IAC)).append(char(SE));
  return out;
}

}  // namespace dalvo::telnet
