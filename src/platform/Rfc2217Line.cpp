// RFC 2217 client: Telnet option negotiation (BINARY, SGA, COM-PORT-OPTION), line settings and
// modem control by subnegotiation, modem state from the server's notifications.
#include "platform/Rfc2217Line.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QUrl>

namespace dalvo {

using namespace telnet;

namespace {
// Reaches a serial port on a network server over one TCP stream that mixes serial data with Telnet
// commands. Bytes leave through send(); service() takes them in, feeds the parser, appends plain
// data to received_ and passes commands to two handlers, which record answers and count them. A
// request that wants an answer notes a counter, sends, and lets waitUntil() run service() until
// the counter moves. A dropped connection ends in lost(), and the line then stays closed until
// open() is called again.
constexpr int kConnectMs = 3000;
constexpr int kNegotiateMs = 2000;
constexpr int kAnswerMs = 1000;
constexpr int kFlushMs = 1000;

bool supported(quint8 opt) { return opt == OptBinary || opt == OptSuppressGoAhead || opt == OptComPort; }

QByteArray byteValue(quint8 v) { return QByteArray(1, char(v)); }
}  // namespace

Rfc2217Line::Rfc2217Line(const QString& url) : url_(url) {
  const QUrl parsed(url);
  host_ = parsed.host();
  const int port = parsed.port(-1);
  // An address without a port yields -1 and so 0, which open() rejects before connecting.
  port_ = port > 0 && port < 65536 ? quint16(port) : 0;
}

Rfc2217Line::~Rfc2217Line() { close(); }

OpenResult Rfc2217Line::open() {
  close();
  failure_ = {};
  if (host_.isEmpty() || port_ == 0) {
    failure_ = {LineProblem::BadServerAddress, url_, {}};
    return OpenResult::Missing;
  }
  socket_ = std::make_unique<QTcpSocket>();
  socket_->connectToHost(host_, port_);
  if (!socket_->waitForConnected(kConnectMs)) {
    failure_ = {LineProblem::ServerUnreachable, url_, socket_->errorString()};
    socket_.reset();
    return OpenResult::Missing;
  }
  // A command cut off in the last connection must not swallow the first bytes of this one.
  parser_ = Parser{};
  received_.clear();
  for (auto& s : weWill_) s = OptionState::Off;
  for (auto& s : theyWill_) s = OptionState::Off;
  comPortAgreed_ = false;
  modemState_ = 0;
  modemStateCount_ = controlAnswerCount_ = 0;

  QByteArray hello;
  for (quint8 opt : {OptBinary, OptSuppressGoAhead}) {
    hello += option(WILL, opt) + option(DO, opt);
    // Marked as requested before the reply arrives, so handleNegotiation() takes the server's
    // agreement as an answer and does not reply to it.
    weWill_[opt] = theyWill_[opt] = OptionState::Requested;
  }
  hello += option(WILL, OptComPort);
  weWill_[OptComPort] = OptionState::Requested;
  send(hello);
  if (!waitUntil([this] { return comPortAgreed_; }, kNegotiateMs)) {
    // service() may already have run lost() and reset the socket, so a null socket counts as
    // dropped too. The reason lost() stored is then replaced by the one that fits opening.
    const bool dropped = !socket_ || socket_->state() != QAbstractSocket::ConnectedState;
    failure_ = {dropped ? LineProblem::ServerClosedAtOnce : LineProblem::NotRfc2217, url_, {}};
    close();
    return dropped ? OpenResult::Busy : OpenResult::Failed;
  }
  // The program drives RTS and DTR itself and wants every modem-line change reported.
  send(comPortCommand(SetControl, byteValue(ControlNoFlowControl)) +
       comPortCommand(SetModemStateMask, byteValue(0xFF)) + comPortCommand(NotifyModemState, {}));
  const quint64 seen = modemStateCount_;
  // The result is ignored on purpose of the check below: a server that reports no modem state
  // still opens, and modemLines() shows all lines off until a report comes.
  waitUntil([this, seen] { return modemStateCount_ > seen; }, kAnswerMs);
  return isOpen() ? OpenResult::Ok : OpenResult::Busy;
}

// Discards unsent bytes and leaves failure_ alone, so the reason set by lost() survives.
void Rfc2217Line::close() {
  if (!socket_) return;
  socket_->abort();
  socket_.reset();
}

bool Rfc2217Line::isOpen() const { return socket_ && socket_->state() == QAbstractSocket::ConnectedState; }

void Rfc2217Line::lost() {
  failure_ = {LineProblem::ServerLost, url_, {}};
  close();
}

// A write error or a drop closes the line, so socket_ may be null afterwards. Running out of
// kFlushMs is no failure: the rest stays queued in the socket.
bool Rfc2217Line::send(const QByteArray& bytes) {
  if (!isOpen()) return false;
  if (socket_->write(bytes) != bytes.size()) {
    lost();
    return false;
  }
  const QDeadlineTimer deadline(kFlushMs);
  while (isOpen() && socket_->bytesToWrite() > 0 && !deadline.hasExpired())
    socket_->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
  if (socket_ && socket_->state() != QAbstractSocket::ConnectedState) {
    lost();
    return false;
  }
  return isOpen();
}

void Rfc2217Line::service() {
  if (!socket_) return;
  if (socket_->bytesAvailable() == 0) socket_->waitForReadyRead(0);
  const QByteArray chunk = socket_->readAll();
  if (!chunk.isEmpty()) {
    parser_.feed(chunk.constData(), chunk.size());
    received_.append(parser_.data);
    parser_.data.clear();
    // The lists are emptied before the handlers run, so the next call cannot handle an entry
    // twice.
    auto negotiations = std::move(parser_.negotiations);
    parser_.negotiations.clear();
    for (const Negotiation& n : negotiations) handleNegotiation(n);
    auto subs = std::move(parser_.subnegotiations);
    parser_.subnegotiations.clear();
    for (const QByteArray& s : subs) handleSubnegotiation(s);
  }
  // Comes last, so that answers which arrived just before a drop are still recorded. A handler's
  // send() may already have reset the socket.
  if (socket_ && socket_->state() != QAbstractSocket::ConnectedState) lost();
}

// Input is serviced before the first test, so even a time of 0 sees what has arrived. The
// condition wins over a drop, so after true the line may still be closed. Any traffic ends a wait,
// hence the loop.
bool Rfc2217Line::waitUntil(const std::function<bool()>& done, int maxMs) {
  const QDeadlineTimer deadline(maxMs);
  for (;;) {
    service();
    if (done()) return true;
    if (!isOpen() || deadline.hasExpired()) return false;
    socket_->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
  }
}

// Replies only where the state calls for it, which keeps both ends from acknowledging each other
// forever. For DO on a supported option: from Off it answers WILL, from Requested it turns On
// silently, and a repeated DO gets no reply.
void Rfc2217Line::handleNegotiation(const Negotiation& n) {
  const quint8 opt = n.option;
  switch (n.verb) {
    case DO:
      if (!supported(opt)) {
        send(option(WONT, opt));
      } else if (weWill_[opt] != OptionState::On) {
        if (weWill_[opt] == OptionState::Off) send(option(WILL, opt));
        weWill_[opt] = OptionState::On;
      }
      if (opt == OptComPort) comPortAgreed_ = true;
      break;
    case DONT:
      // Refusing an option still in Requested is the server's answer and needs no reply; one that
      // was On has its end confirmed.
      if (weWill_[opt] == OptionState::On) send(option(WONT, opt));
      weWill_[opt] = OptionState::Off;
      break;
    case WILL:
      if (!supported(opt)) {
        send(option(DONT, opt));
      } else if (theyWill_[opt] != OptionState::On) {
        if (theyWill_[opt] == OptionState::Off) send(option(DO, opt));
        theyWill_[opt] = OptionState::On;
      }
      if (opt == OptComPort) comPortAgreed_ = true;
      break;
    case WONT:
      if (theyWill_[opt] == OptionState::On) send(option(DONT, opt));
      theyWill_[opt] = OptionState::Off;
      break;
    default: break;
  }
}

// Byte 0 is the option, byte 1 the command and the rest its value. Server answers carry the
// client's command code plus ServerOffset.
void Rfc2217Line::handleSubnegotiation(const QByteArray& sub) {
  if (sub.size() < 2 || quint8(sub[0]) != OptComPort) return;
  const quint8 command = quint8(sub[1]);
  const QByteArray value = sub.mid(2);
  if (command == ServerOffset + NotifyModemState && !value.isEmpty()) {
    modemState_ = quint8(value[0]);
    ++modemStateCount_;
  } else if (command == ServerOffset + SetControl && !value.isEmpty()) {
    lastControlAnswer_ = quint8(value[0]);
    ++controlAnswerCount_;
    // Lets setRts() tell a modem state reported after this answer from an earlier one.
    modemStatesAtControlAnswer_ = modemStateCount_;
  } else if (command >= ServerOffset + SetBaudRate && command <= ServerOffset + SetStopSize) {
    const int i = command - ServerOffset;
    lastSettingValue_[i] = value;
    ++settingAnswers_[i];
  }
}

bool Rfc2217Line::applySettings(const LineSettings& s) {
  if (!isOpen() || s.dataBits < 5 || s.dataBits > 8 || s.baudRate <= 0) return false;
  static constexpr quint8 stopCodes[] = {1, 3, 2};  // one, one and a half, two
  QByteArray baud(4, '\0');
  // The rate goes out highest byte first: 38400 is 0x9600 and becomes 00 00 96 00.
  for (int i = 0; i < 4; ++i) baud[i] = char(quint32(s.baudRate) >> (24 - 8 * i));
  // Indexed by command code, which starts at 1, so slot 0 is unused. Parity is shifted by one
  // because 0 on the wire asks for the current value; out-of-range parity and stop codes are
  // clamped.
  const QByteArray wanted[5] = {{}, baud, byteValue(quint8(s.dataBits)), byteValue(quint8(qBound(0, s.parity, 4) + 1)),
                                byteValue(stopCodes[qBound(0, s.stopBits, 2)])};
  quint64 before[5];
  std::copy(std::begin(settingAnswers_), std::end(settingAnswers_), before);
  QByteArray commands;
  for (int i = SetBaudRate; i <= SetStopSize; ++i) commands += comPortCommand(quint8(i), wanted[i]);
  if (!send(commands)) return false;
  auto allAnswered = [&] {
    for (int i = SetBaudRate; i <= SetStopSize; ++i)
      if (settingAnswers_[i] == before[i]) return false;
    return true;
  };
  // Running out of time is tolerated: a setting left unanswered passes, while a differing answer
  // or a lost line fails.
  waitUntil(allAnswered, kAnswerMs);
  if (!isOpen()) return false;
  // A server that answers with other values than asked for could not apply them.
  for (int i = SetBaudRate; i <= SetStopSize; ++i)
    if (settingAnswers_[i] != before[i] && lastSettingValue_[i] != wanted[i]) return false;
  return true;
}

qint64 Rfc2217Line::write(const char* data, qint64 size) {
  if (!isOpen()) return -1;
  // Escaping can lengthen the data, so the caller's own size is returned, not the bytes sent.
  return send(escape(data, size)) ? size : -1;
}

qint64 Rfc2217Line::read(char* data, qint64 size) {
  if (received_.size() < size) service();
  if (!isOpen()) return -1;
  const qint64 n = qMin<qint64>(size, received_.size());
  std::copy(received_.constData(), received_.constData() + n, data);
  received_.remove(0, n);
  return n;
}

qint64 Rfc2217Line::bytesAvailable() {
  service();
  return isOpen() ? received_.size() : -1;
}

// Counts escaped bytes waiting in the local socket, not those the server has yet to put on its
// serial port.
qint64 Rfc2217Line::bytesToWrite() {
  service();
  return isOpen() ? socket_->bytesToWrite() : -1;
}

// Waits for growth beyond what is buffered, yet older bytes alone also give true once the time is
// up.
bool Rfc2217Line::waitForInput(int maxMs) {
  const qint64 before = received_.size();
  waitUntil([this, before] { return received_.size() > before; }, qMax(0, maxMs));
  return isOpen() && !received_.isEmpty();
}

void Rfc2217Line::purgeInput() {
  // Pulls in what has already arrived so that it is dropped too, before the server is told to
  // empty its own buffer.
  service();
  received_.clear();
  send(comPortCommand(PurgeData, byteValue(PurgeReceive)));
}

void Rfc2217Line::purgeOutput() { send(comPortCommand(PurgeData, byteValue(PurgeTransmit))); }

bool Rfc2217Line::setRts(bool on) {
  const quint8 value = on ? ControlRtsOn : ControlRtsOff;
  const quint64 answers = controlAnswerCount_;
  // The poll right behind the command makes the server report the modem lines as they are
  // after the change, so an RTS→CTS loop can be tested across the network.
  if (!send(comPortCommand(SetControl, byteValue(value)) + comPortCommand(NotifyModemState, {}))) return false;
  // Needs the answer for this very value and then a newer modem state: if the count stood at 7
  // when the answer came, it must reach 8. A timeout is not reported as failure.
  waitUntil(
      [&] {
        return controlAnswerCount_ > answers && lastControlAnswer_ == value &&
               modemStateCount_ > modemStatesAtControlAnswer_;
      },
      kRtsSettleMs);
  return isOpen();
}

// True means the command was sent; the server's answer is not awaited.
bool Rfc2217Line::setDtr(bool on) {
  return send(comPortCommand(SetControl, byteValue(on ? ControlDtrOn : ControlDtrOff)));
}

bool Rfc2217Line::setBreak(bool on) {
  return send(comPortCommand(SetControl, byteValue(on ? ControlBreakOn : ControlBreakOff)));
}

// Gives the last state the server reported, without asking for a new one.
bool Rfc2217Line::modemLines(ModemLines& out) {
  service();
  if (!isOpen()) return false;
  out.cts = modemState_ & ModemCts;
  out.dsr = modemState_ & ModemDsr;
  out.ring = modemState_ & ModemRing;
  out.dcd = modemState_ & ModemDcd;
  return true;
}

}  // namespace dalvo
