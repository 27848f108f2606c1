// Telnet framing as a serial device server speaks it (RFC 854 with the COM-PORT option of
// RFC 2217): splits received bytes into payload, option negotiations and subnegotiations, and
// builds the outgoing forms with IAC doubled.
#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace dalvo::telnet {

enum : quint8 { SE = 240, SB = 250, WILL = 251, WONT = 252, DO = 253, DONT = 254, IAC = 255 };
enum : quint8 { OptBinary = 0, OptSuppressGoAhead = 3, OptComPort = 44 };

// COM-PORT-OPTION commands as the client sends them; the server answers with command + 100.
enum : quint8 {
  SetBaudRate = 1, SetDataSize = 2, SetParity = 3, SetStopSize = 4, SetControl = 5,
  NotifyLineState = 6, NotifyModemState = 7, SetLineStateMask = 10, SetModemStateMask = 11,
  PurgeData = 12, ServerOffset = 100
};
// SET-CONTROL values.
enum : quint8 {
  ControlNoFlowControl = 1, ControlBreakOn = 5, ControlBreakOff = 6, ControlDtrOn = 8, ControlDtrOff = 9,
  ControlRtsOn = 11, ControlRtsOff = 12
};
// PURGE-DATA values: the server's receive buffer (from the device), its transmit buffer.
enum : quint8 { PurgeReceive = 1, PurgeTransmit = 2 };
// NOTIFY-MODEMSTATE bits.
enum : quint8 { ModemCts = 0x10, ModemDsr = 0x20, ModemRing = 0x40, ModemDcd = 0x80 };

struct Negotiation {
  quint8 verb;  // WILL, WONT, DO, DONT
  quint8 option;
};

class Parser {
 public:
  // Parses more received bytes; a command split across calls is carried over.
  void feed(const char* bytes, qint64 count);

  QByteArray data;  // payload, IAC IAC already folded to one 0xFF
  std::vector<Negotiation> negotiations;
  std::vector<QByteArray> subnegotiations;  // bytes between IAC SB and IAC SE, unescaped

 private:
  enum class State { Data, Iac, Option, Sub, SubIac } state_ = State::Data;
  quint8 verb_ = 0;
  QByteArray sub_;
};

QByteArray escape(const char* bytes, qint64 count);
QByteArray option(quint8 verb, quint8 opt);
QByteArray comPortCommand(quint8 command, const QByteArray& value);

}  // namespace dalvo::telnet
