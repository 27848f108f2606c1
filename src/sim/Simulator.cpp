// The wire between the program and the simulated instrument. Bytes written by the program
// reach the instrument's receiver in their wire time (at once when not paced); a complete
// command makes a reply that travels back the same way, possibly damaged by the fault injector.
#include "sim/Simulator.h"

#include <algorithm>

#include "device/protocol/CheckRegister.h"

namespace dalvo::sim {
namespace {

// Models each direction of the line as a queue of transfers whose arrival times are worked out
// from the clock, so nothing here runs by itself. Calls that depend on time run pump() first: it
// feeds arrived bytes to the decoder, and a finished command passes through execute() and
// replyTo() to become a transfer queued for the host. Changes of settings, break, power and pacing
// pump before they take effect, so bytes that have already arrived meet the old state. The public
// calls below take the mutex, and the private helpers rely on it being held.
void appendCheck(QByteArray& reply, std::uint16_t check) {
  reply.append(char(check & 0xFF));
  reply.append(char(check >> 8));
}

}  // namespace

// Rounds down where arrivalUs() rounds up, so the two agree: at 260416 ns a byte, byte 0 is due
// 261 us after the start, and this gives 0 at 260 us and 1 at 261 us.
int Simulator::Transfer::arrivedBy(qint64 us) const {
  if (us < startUs) return 0;
  if (perByteNs == 0) return int(bytes.size());
  return int(std::min<qint64>(bytes.size(), (us - startUs) * 1000 / perByteNs));
}

// The instrument must not be null, as it is dereferenced here. instrument_ is declared before
// screen_ and so is already set when the screen is built from it.
Simulator::Simulator(Clock& clock, std::unique_ptr<Instrument> instrument, const SimulatorOptions& options)
    : clock_(clock), instrument_(std::move(instrument)), screen_(*instrument_), faults_(options.faults),
      options_(options) {}

qint64 Simulator::perByteNs() const {
  if (!options_.pace || settings_.baudRate <= 0) return 0;
  const int parity = settings_.parity == 0 ? 0 : 1;
  // Counting in half bits keeps one and a half stop bits a whole number. With 38400 baud, 8 data
  // bits, no parity and stopBits 0, a byte is 2 * 9 + 2 = 20 half bits, or 260416 ns.
  const int halfStopBits = settings_.stopBits == 0 ? 2 : settings_.stopBits == 1 ? 3 : 4;
  const qint64 halfBits = 2 * (1 + settings_.dataBits + parity) + halfStopBits;
  return halfBits * 1'000'000'000 / (2 * qint64(settings_.baudRate));
}

bool Simulator::lineUnderstood() const {
  // The instrument's receiver runs at 38 400 bit/s, 8 data bits, no parity; anything else
  // reaches it as garbage.
  return settings_.baudRate == 38400 && settings_.dataBits == 8 && settings_.parity == 0;
}

void Simulator::pump() {
  const qint64 now = nowUs();
  while (!toInstrument_.empty()) {
    Transfer& t = toInstrument_.front();
    const int arrived = t.arrivedBy(now);
    for (int i = t.consumed; i < arrived; ++i) {
      // A byte that cannot be received is skipped here but still counted as consumed below, so it
      // is lost and not delivered later.
      if (!powered_ || break_ || !lineUnderstood()) continue;
      // The byte's own arrival time is used, not the time of this call, so a late pump() does not
      // push the reply back.
      const qint64 at = t.arrivalUs(i);
      if (const auto command = decoder_.feed(std::uint8_t(t.bytes[i]), at)) execute(*command, at);
    }
    t.consumed = arrived;
    if (t.consumed < t.bytes.size()) break;
    toInstrument_.pop_front();
  }
  while (!toHost_.empty() && toHost_.front().consumed >= toHost_.front().bytes.size()) toHost_.pop_front();
}

QByteArray Simulator::replyTo(const Command& command) {
  instrument_->catchUp();
  QByteArray reply;
  // For version, parameters and blocks the check runs over the command bytes first and then the
  // reply. A block number goes in low byte first: block 300 feeds 0x2C, 0x01.
  CheckRegister check;
  const auto feedCommand = [&](std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) check.Feed(b);
  };
  // Counters go up before the fault injector sees the reply, so a reply it empties still counts as
  // served.
  switch (command.code) {
    case CommandCode::ReadVersion:
      ++served_.version;
      feedCommand({0x01, 0xFE});
      reply = instrument_->firmwareDigits();
      break;
    case CommandCode::ReadParams: {
      ++served_.params;
      feedCommand({0x02, 0xFD});
      const auto bytes = instrument_->params().encode();
      reply = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
      break;
    }
    case CommandCode::ReadBlock:
      ++served_.blocks;
      served_.blockNumbers.push_back(command.block);
      feedCommand({0x03, 0xFC, std::uint8_t(command.block & 0xFF), std::uint8_t(command.block >> 8)});
      // Addresses beyond the memory read as erased flash.
      reply = command.block < BlockCount
                  ? QByteArray(reinterpret_cast<const char*>(instrument_->block(command.block).data()), BlockSize)
                  : QByteArray(BlockSize, char(0xFF));
      break;
    case CommandCode::ReadScreen:
      ++served_.screens;
      reply = screen_.image();  // its check starts afresh: the command carried its own
      break;
    case CommandCode::PressKey:
      // Firmware without a keypad does not know the command and stays silent.
      if (!instrument_->hasKeypad()) return {};
      ++served_.keys;
      screen_.press(command.key);
      reply.append(char(0x09));
      reply.append(char(command.key));
      return reply;
  }
  check.Feed(reply.constData(), reply.size());
  // The value is taken before the append, so the check does not cover its own two bytes.
  appendCheck(reply, check.Value());
  return reply;
}

void Simulator::execute(const Command& command, qint64 atUs) {
  QByteArray reply = replyTo(command);
  if (reply.isEmpty()) return;
  int delayMs = 0;
  faults_.apply(reply, delayMs);
  // The fault injector may have emptied the reply; arrivalUs() below needs a last byte.
  if (reply.isEmpty()) return;
  Transfer t;
  t.bytes = reply;
  // The byte time is fixed per transfer, so a later change of baud rate or pacing does not retime
  // bytes already on the wire.
  t.perByteNs = perByteNs();
  // A reply waits for its latency and for the previous reply to finish. A command completed at
  // 10000 us with 5 ms latency starts its reply at 15000 us, or at 18000 us if the line is busy
  // until then.
  t.startUs = std::max(atUs + qint64(options_.replyLatencyMs + delayMs) * 1000, toHostFreeUs_);
  toHostFreeUs_ = t.arrivalUs(int(reply.size()) - 1);
  toHost_.push_back(std::move(t));
}

void Simulator::hostWrite(const char* data, qint64 size) {
  std::lock_guard guard(mutex_);
  pump();
  if (size <= 0) return;
  Transfer t;
  t.bytes = QByteArray(data, size);
  t.perByteNs = perByteNs();
  t.startUs = std::max(nowUs(), toInstrumentFreeUs_);
  toInstrumentFreeUs_ = t.arrivalUs(int(size) - 1);
  toInstrument_.push_back(std::move(t));
  // When not paced and with nothing queued ahead, the bytes have arrived already, so a complete
  // command is carried out before this call returns.
  pump();
}

qint64 Simulator::hostAvailable() {
  std::lock_guard guard(mutex_);
  pump();
  const qint64 now = nowUs();
  qint64 n = 0;
  for (const Transfer& t : toHost_) n += t.arrivedBy(now) - t.consumed;
  return n;
}

qint64 Simulator::hostRead(char* data, qint64 maxSize) {
  std::lock_guard guard(mutex_);
  pump();
  const qint64 now = nowUs();
  qint64 copied = 0;
  for (Transfer& t : toHost_) {
    const int take = int(std::min<qint64>(maxSize - copied, t.arrivedBy(now) - t.consumed));
    std::copy_n(t.bytes.constData() + t.consumed, take, data + copied);
    t.consumed += take;
    copied += take;
    if (t.consumed < t.bytes.size()) break;  // later transfers arrive after this one
  }
  // Drops the transfers that have now been read to the end.
  pump();
  return copied;
}

qint64 Simulator::hostPendingOutput() {
  std::lock_guard guard(mutex_);
  pump();
  qint64 n = 0;
  for (const Transfer& t : toInstrument_) n += t.bytes.size() - t.arrivedBy(nowUs());
  return n;
}

qint64 Simulator::microsToNextEvent() {
  std::lock_guard guard(mutex_);
  pump();
  const qint64 now = nowUs();
  qint64 next = -1;
  auto consider = [&](const std::deque<Transfer>& transfers) {
    for (const Transfer& t : transfers) {
      const int arrived = t.arrivedBy(now);
      if (arrived < t.bytes.size()) {
        // The count of arrived bytes is also the index of the next one. Bytes that have arrived
        // but are unread are not events.
        const qint64 at = t.arrivalUs(arrived);
        if (next < 0 || at < next) next = at;
        return;  // transfers of one direction arrive in order
      }
    }
  };
  consider(toInstrument_);
  consider(toHost_);
  return next < 0 ? -1 : std::max<qint64>(0, next - now);
}

void Simulator::purgeInput() {
  std::lock_guard guard(mutex_);
  pump();
  const qint64 now = nowUs();
  // Only bytes that have arrived are discarded; the rest of a reply still on the wire comes in
  // later.
  for (Transfer& t : toHost_) t.consumed = std::max(t.consumed, t.arrivedBy(now));
  pump();
}

void Simulator::purgeOutput() {
  std::lock_guard guard(mutex_);
  pump();
  const qint64 now = nowUs();
  for (Transfer& t : toInstrument_) t.bytes.truncate(t.arrivedBy(now));
  // The cut bytes no longer occupy the line, so the next write need not wait for them.
  toInstrumentFreeUs_ = now;
  pump();
}

void Simulator::setRts(bool on) {
  std::lock_guard guard(mutex_);
  rts_ = on;
}

void Simulator::setDtr(bool on) {
  std::lock_guard guard(mutex_);
  dtr_ = on;
}

void Simulator::setBreak(bool on) {
  std::lock_guard guard(mutex_);
  pump();
  break_ = on;
}

ModemLines Simulator::modemLines() {
  std::lock_guard guard(mutex_);
  ModemLines lines;
  lines.cts = present_ && powered_ && rts_;  // the instrument loops RTS back to CTS
  return lines;
}

void Simulator::applySettings(const LineSettings& settings) {
  std::lock_guard guard(mutex_);
  pump();
  settings_ = settings;
}

void Simulator::setPowered(bool on) {
  std::lock_guard guard(mutex_);
  pump();
  if (!on) {
    // Switched off mid-reply: what has not been sent yet never comes.
    const qint64 now = nowUs();
    // Bytes that arrived before the switch-off stay readable.
    for (Transfer& t : toHost_) t.bytes.truncate(std::max(t.consumed, t.arrivedBy(now)));
    toHostFreeUs_ = now;
    // Half a command received before the switch-off must not be completed by bytes sent after
    // power returns.
    decoder_.reset();
  }
  powered_ = on;
  pump();
}

bool Simulator::powered() {
  std::lock_guard guard(mutex_);
  return powered_;
}

void Simulator::setPresent(bool present) {
  std::lock_guard guard(mutex_);
  present_ = present;
}

bool Simulator::present() {
  std::lock_guard guard(mutex_);
  return present_;
}

void Simulator::setPacing(bool on) {
  std::lock_guard guard(mutex_);
  pump();
  options_.pace = on;
}

ServedCommands Simulator::served() {
  std::lock_guard guard(mutex_);
  return served_;
}

}  // namespace dalvo::sim
