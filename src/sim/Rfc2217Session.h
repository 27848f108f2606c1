// The device-server side of RFC 2217 for one client: Telnet option negotiation, the
// COM-PORT-OPTION commands (line settings, RTS/DTR/BREAK, purge, flow suspend, masks), modem
// state notifications and the data stream with IAC doubled, in front of the simulator.
#pragma once
#include <QByteArray>
#include <array>
#include <cstdint>

#include "sim/Simulator.h"

namespace dalvo::sim {

namespace Telnet {
constexpr std::uint8_t Iac = 255, Dont = 254, Do = 253, Wont = 252, Will = 251, Sb = 250, Se = 240;
constexpr std::uint8_t Binary = 0, Echo = 1, SuppressGoAhead = 3, ComPortOption = 44;
}  // namespace Telnet

// COM-PORT-OPTION command codes sent by the client; the server answers with code + 100.
namespace ComPort {
constexpr std::uint8_t Signature = 0, SetBaudRate = 1, SetDataSize = 2, SetParity = 3, SetStopSize = 4,
                       SetControl = 5, NotifyLineState = 6, NotifyModemState = 7, FlowControlSuspend = 8,
                       FlowControlResume = 9, SetLineStateMask = 10, SetModemStateMask = 11, PurgeData = 12;
constexpr std::uint8_t ServerOffset = 100;
constexpr std::uint8_t Cts = 0x10, Dsr = 0x20, Ri = 0x40, Dcd = 0x80, DeltaCts = 0x01, DeltaDsr = 0x02,
                       TrailingRi = 0x04, DeltaDcd = 0x08;
}  // namespace ComPort

class Rfc2217Session {
 public:
  static constexpr const char* SignatureText = "dalvo-sim";

  explicit Rfc2217Session(Simulator& simulator);

  // The options the server asks for as soon as a client connects.
  QByteArray greeting();
  // Takes bytes from the client; data goes to the instrument. Returns what to send back.
  QByteArray receive(const QByteArray& fromClient);
  // The instrument's output that has arrived by now (IAC doubled) and, when the modem lines
  // changed, a modem state notification.
  QByteArray poll();
  // Microseconds until the instrument's next byte is due; -1 when none is on the way.
  qint64 microsToNextByte() { return simulator_.microsToNextEvent(); }
  bool comPortActive() const;

 private:
  enum class Parse { Data, Iac, Verb, Sub, SubIac };
  enum class Option : std::uint8_t { No, Yes, WantYes };

  void negotiate(std::uint8_t verb, std::uint8_t option, QByteArray& out);
  void subnegotiation(QByteArray& out);
  QByteArray serverCommand(std::uint8_t command, const QByteArray& value) const;
  std::uint8_t setControl(std::uint8_t value);
  std::uint8_t modemState();
  QByteArray modemNotification(bool force);

  Simulator& simulator_;
  Parse parse_ = Parse::Data;
  std::uint8_t verb_ = 0;
  QByteArray sub_;
  QByteArray toDevice_;
  std::array<Option, 256> we_{};    // options the server performs
  std::array<Option, 256> they_{};  // options the client performs
  LineSettings settings_;
  bool rts_ = false, dtr_ = false, break_ = false;
  bool suspended_ = false;
  std::uint8_t lineStateMask_ = 0, modemStateMask_ = 0xFF;
  int lastModemState_ = -1;
};

}  // namespace dalvo::sim
