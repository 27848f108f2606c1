// RFC 2217 server side. Options the server agrees to: BINARY and SUPPRESS-GO-AHEAD both ways
// and COM-PORT-OPTION; everything else is refused, and a request already in the asked state
// gets no answer, so the two ends never loop.
#include "sim/Rfc2217Session.h"

namespace dalvo::sim {
namespace {

using namespace Telnet;

// Options the server is willing to perform itself; negotiate() answers a Do for anything else with
// Wont.
bool weAccept(std::uint8_t option) {
  return option == Binary || option == SuppressGoAhead || option == ComPortOption;
}
// Options the client may perform. The list equals weAccept() today, but it is consulted for Will
// requests, so the two directions can be changed separately.
bool theyMay(std::uint8_t option) { return option == Binary || option == SuppressGoAhead || option == ComPortOption; }

QByteArray verbBytes(std::uint8_t verb, std::uint8_t option) {
  QByteArray b;
  b.append(char(Iac));
  b.append(char(verb));
  b.append(char(option));
  return b;
}

// Doubles each 255 in data bound for the client, which would otherwise read it as the start of a
// Telnet command: 41 FF 42 becomes 41 FF FF 42.
QByteArray escaped(const QByteArray& data) {
  QByteArray out;
  out.reserve(data.size());
  for (char c : data) {
    out.append(c);
    if (std::uint8_t(c) == Iac) out.append(c);
  }
  return out;
}

}  // namespace

// The simulator outlives a session, so each new client starts from the default line settings with
// RTS and DTR low, matching the initial rts_ and dtr_.
Rfc2217Session::Rfc2217Session(Simulator& simulator) : simulator_(simulator) {
  simulator_.applySettings(settings_);
  simulator_.setRts(false);
  simulator_.setDtr(false);
}

// Agreement in either direction is enough, since a client may answer the server's Do with Will or
// send a Do of its own.
bool Rfc2217Session::comPortActive() const {
  return they_[ComPortOption] == Option::Yes || we_[ComPortOption] == Option::Yes;
}

QByteArray Rfc2217Session::greeting() {
  QByteArray out;
  for (std::uint8_t option : {ComPortOption, Binary, SuppressGoAhead}) {
    // WantYes records that the request is already out, so the client's agreement is taken in
    // negotiate() without another answer.
    they_[option] = Option::WantYes;
    out += verbBytes(Do, option);
  }
  for (std::uint8_t option : {Binary, SuppressGoAhead}) {
    we_[option] = Option::WantYes;
    out += verbBytes(Will, option);
  }
  return out;
}

void Rfc2217Session::negotiate(std::uint8_t verb, std::uint8_t option, QByteArray& out) {
  // Remembered before the states change, so the forced modem state goes out once, at the step from
  // inactive to active, and not on later option traffic.
  const bool wasActive = comPortActive();
  Option& theirs = they_[option];
  Option& ours = we_[option];
  switch (verb) {
    case Will:
      if (!theyMay(option)) {
        if (theirs != Option::No) theirs = Option::No;
        out += verbBytes(Dont, option);
      } else if (theirs != Option::Yes) {
        // Only a request the client started needs an answer. After the greeting's Do the state is
        // WantYes, and a Will merely completes it.
        if (theirs == Option::No) out += verbBytes(Do, option);
        theirs = Option::Yes;
      }
      break;
    case Wont:
      // A refusal of something still in WantYes is not acknowledged; only switching off an option
      // that was on is confirmed.
      if (theirs == Option::Yes) out += verbBytes(Dont, option);
      theirs = Option::No;
      break;
    case Do:
      if (!weAccept(option)) {
        ours = Option::No;
        out += verbBytes(Wont, option);
      } else if (ours != Option::Yes) {
        if (ours == Option::No) out += verbBytes(Will, option);
        ours = Option::Yes;
      }
      break;
    case Dont:
      if (ours == Option::Yes) out += verbBytes(Wont, option);
      ours = Option::No;
      break;
    default: break;
  }
  if (!wasActive && comPortActive()) out += modemNotification(true);
}

// Parser state, the pending verb and the collected subnegotiation are members, so a sequence cut
// between two TCP reads resumes at the next call. Plain data is gathered in toDevice_ and written
// in one piece, or earlier when a subnegotiation ends.
QByteArray Rfc2217Session::receive(const QByteArray& fromClient) {
  QByteArray out;
  toDevice_.clear();
  for (char ch : fromClient) {
    const auto c = std::uint8_t(ch);
    switch (parse_) {
      case Parse::Data:
        if (c == Iac) parse_ = Parse::Iac;
        else toDevice_.append(ch);
        break;
      case Parse::Iac:
        if (c == Iac) {
          toDevice_.append(ch);
          parse_ = Parse::Data;
        } else if (c == Will || c == Wont || c == Do || c == Dont) {
          verb_ = c;
          parse_ = Parse::Verb;
        } else if (c == Sb) {
          sub_.clear();
          parse_ = Parse::Sub;
        } else {
          parse_ = Parse::Data;  // NOP, GA, AYT ... carry nothing for a serial line
        }
        break;
      case Parse::Verb:
        negotiate(verb_, c, out);
        parse_ = Parse::Data;
        break;
      case Parse::Sub:
        if (c == Iac) parse_ = Parse::SubIac;
        else sub_.append(ch);
        break;
      case Parse::SubIac:
        // A doubled 255 inside a subnegotiation is one parameter byte, not its end.
        if (c == Iac) {
          sub_.append(ch);
          parse_ = Parse::Sub;
        } else {  // SE, or anything else that ends the subnegotiation
          if (!toDevice_.isEmpty()) {  // keep the order of data and control
            simulator_.hostWrite(toDevice_.constData(), toDevice_.size());
            toDevice_.clear();
          }
          subnegotiation(out);
          parse_ = Parse::Data;
        }
        break;
    }
  }
  if (!toDevice_.isEmpty()) simulator_.hostWrite(toDevice_.constData(), toDevice_.size());
  toDevice_.clear();
  // Polling last puts the replies to commands ahead of the instrument's data and of any change in
  // the modem lines.
  return out + poll();
}

// The command byte needs no escaping because the codes used here give 100 to 112; the value does,
// as a baud rate or mask may contain 255.
QByteArray Rfc2217Session::serverCommand(std::uint8_t command, const QByteArray& value) const {
  QByteArray out;
  out.append(char(Iac));
  out.append(char(Sb));
  out.append(char(ComPortOption));
  out.append(char(command + ComPort::ServerOffset));
  out += escaped(value);
  out.append(char(Iac));
  out.append(char(Se));
  return out;
}

void Rfc2217Session::subnegotiation(QByteArray& out) {
  // Other options' subnegotiations, and ones too short to hold a command, get no reply.
  if (sub_.size() < 2 || std::uint8_t(sub_[0]) != ComPortOption) return;
  const std::uint8_t command = std::uint8_t(sub_[1]);
  const QByteArray value = sub_.mid(2);
  // A missing value counts as 0, which for data size, parity, stop size and control asks for the
  // current setting.
  const std::uint8_t v = value.isEmpty() ? 0 : std::uint8_t(value[0]);
  auto one = [](std::uint8_t b) { return QByteArray(1, char(b)); };
  switch (command) {
    case ComPort::Signature:
      if (value.isEmpty()) out += serverCommand(command, SignatureText);
      break;
    case ComPort::SetBaudRate: {
      if (value.size() >= 4) {
        // The rate is big-endian: 00 00 25 80 is 9600. The casts keep bytes above 127 from being
        // sign-extended. A rate of 0 changes nothing, and the reply carries the rate in force.
        const quint32 baud = quint32(std::uint8_t(value[0])) << 24 | quint32(std::uint8_t(value[1])) << 16 |
                             quint32(std::uint8_t(value[2])) << 8 | std::uint8_t(value[3]);
        if (baud != 0) settings_.baudRate = qint32(baud);
      }
      const quint32 b = quint32(settings_.baudRate);
      QByteArray reply;
      for (int shift : {24, 16, 8, 0}) reply.append(char((b >> shift) & 0xFF));
      out += serverCommand(command, reply);
      break;
    }
    case ComPort::SetDataSize:
      if (v >= 5 && v <= 8) settings_.dataBits = v;
      out += serverCommand(command, one(std::uint8_t(settings_.dataBits)));
      break;
    case ComPort::SetParity:
      // Wire codes 1 to 5 are stored as 0 to 4; a 0 or an unknown code leaves the parity alone and
      // the reply reports it.
      if (v >= 1 && v <= 5) settings_.parity = v - 1;
      out += serverCommand(command, one(std::uint8_t(settings_.parity + 1)));
      break;
    case ComPort::SetStopSize:
      // Wire codes 1, 2 and 3 mean 1, 2 and 1.5 stop bits, while the settings number them 0, 2 and
      // 1, so the reply has to map back.
      if (v == 1) settings_.stopBits = 0;
      if (v == 2) settings_.stopBits = 2;
      if (v == 3) settings_.stopBits = 1;
      out += serverCommand(command, one(settings_.stopBits == 0 ? 1 : settings_.stopBits == 2 ? 2 : 3));
      break;
    case ComPort::SetControl: {
      out += serverCommand(command, one(setControl(v)));
      // A client waits for a fresh modem state after switching RTS (the presence test).
      if (v == 8 || v == 9 || v == 11 || v == 12) out += modemNotification(true);
      break;
    }
    case ComPort::FlowControlSuspend:
      suspended_ = true;
      out += serverCommand(command, {});
      break;
    case ComPort::FlowControlResume:
      suspended_ = false;
      out += serverCommand(command, {});
      break;
    case ComPort::SetLineStateMask:
      lineStateMask_ = v;
      out += serverCommand(command, one(v));
      break;
    case ComPort::SetModemStateMask:
      modemStateMask_ = v;
      out += serverCommand(command, one(v));
      break;
    case ComPort::PurgeData:
      // 1: what the device sent and the client has not got yet; 2: what goes to the device.
      if (v == 1 || v == 3) simulator_.purgeInput();
      if (v == 2 || v == 3) simulator_.purgeOutput();
      out += serverCommand(command, one(v));
      break;
    default: break;  // notifications are the server's to send
  }
  simulator_.applySettings(settings_);
}

// Returns the code to report: a set request for BREAK, DTR or RTS echoes its own code, a query (4,
// 7, 10) gives the code of the present state.
std::uint8_t Rfc2217Session::setControl(std::uint8_t value) {
  switch (value) {
    case 0: return 1;   // flow control: none
    case 1: return 1;   // no flow control is all the instrument's line knows
    case 2:
    case 3: return 1;
    case 4: return break_ ? 5 : 6;
    case 5:
    case 6:
      break_ = value == 5;
      simulator_.setBreak(break_);
      return value;
    case 7: return dtr_ ? 8 : 9;
    case 8:
    case 9:
      dtr_ = value == 8;
      simulator_.setDtr(dtr_);
      return value;
    case 10: return rts_ ? 11 : 12;
    case 11:
    case 12:
      rts_ = value == 11;
      simulator_.setRts(rts_);
      return value;
    default: return value >= 13 && value <= 16 ? 14 : 1;  // no inbound flow control either
  }
}

std::uint8_t Rfc2217Session::modemState() {
  const ModemLines lines = simulator_.modemLines();
  return std::uint8_t((lines.cts ? ComPort::Cts : 0) | (lines.dsr ? ComPort::Dsr : 0) |
                      (lines.ring ? ComPort::Ri : 0) | (lines.dcd ? ComPort::Dcd : 0));
}

// Builds a notification when an unmasked line changed or force is set. If the last state was 0x10
// and the lines now read 0x30, DSR has changed, so 0x32 is sent under a full mask. The first call
// has nothing to compare with and reports no deltas.
QByteArray Rfc2217Session::modemNotification(bool force) {
  if (!comPortActive()) return {};
  const std::uint8_t state = modemState();
  std::uint8_t deltas = 0;
  if (lastModemState_ >= 0) {
    const std::uint8_t changed = std::uint8_t(state ^ lastModemState_);
    if (changed & ComPort::Cts) deltas |= ComPort::DeltaCts;
    if (changed & ComPort::Dsr) deltas |= ComPort::DeltaDsr;
    // Ring is flagged only on its falling edge, unlike the other three lines.
    if ((changed & ComPort::Ri) && !(state & ComPort::Ri)) deltas |= ComPort::TrailingRi;
    if (changed & ComPort::Dcd) deltas |= ComPort::DeltaDcd;
  }
  const bool changed = lastModemState_ < 0 || ((state ^ lastModemState_) & modemStateMask_);
  // Stored even when nothing is sent, so a change hidden by the mask is not reported later.
  lastModemState_ = state;
  if (!force && !changed) return {};
  return serverCommand(ComPort::NotifyModemState, QByteArray(1, char((state | deltas) & modemStateMask_)));
}

QByteArray Rfc2217Session::poll() {
  QByteArray out = modemNotification(false);
  // Suspension holds back only the data, which stays unread in the simulator until a resume; modem
  // notifications still go out.
  if (suspended_) return out;
  const qint64 n = simulator_.hostAvailable();
  if (n > 0) {
    QByteArray data(n, '\0');
    // Trims the buffer to the count actually read, so no padding zeros reach the client.
    data.resize(simulator_.hostRead(data.data(), n));
    out += escaped(data);
  }
  return out;
}

}  // namespace dalvo::sim
