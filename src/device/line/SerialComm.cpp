// The serial port component over a SerialLine backend: open/close, polled reads and writes
// under the port's lock, line settings, modem lines and the optional event handlers.
#include "device/line/SerialComm.h"

#include "device/line/SerialLineFactory.h"
#include "platform/Clock.h"

#include <limits>

namespace dalvo {

namespace {
// Runs one SerialLine for its caller: Open creates and configures the line, Read and Write move
// bytes under a recursive lock, and Close discards the line. open_ is set only once the line has
// opened, and operations check it before they touch line_. Events need no thread of their own:
// PollCommEvents compares the line with what it saw last, and HandleCommEvent calls the handlers
// on the polling thread.
int clampToInt(qint64 v) { return v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(v); }
}  // namespace

void SerialEventChars::SetByIndex(int index, char c) {
  if (index < 1 || index > 5) return;
  chars_[index - 1] = c;
  if (owner_) owner_->UpdateDataControlBlockLock();
}

void SerialEventChars::Assign(const SerialEventChars& source) {
  if (&source == this) return;
  for (int i = 0; i < 5; ++i) chars_[i] = source.chars_[i];
}

SerialCommBase::SerialCommBase(Clock& clock, SerialLineMaker makeLine)
    : clock_(clock), makeLine_(makeLine ? std::move(makeLine) : SerialLineMaker(&makeSerialLine)) {}

SerialCommBase::~SerialCommBase() { Close(); }

void SerialCommBase::CheckOpen() const {
  if (open_) throw ECommError(kErrPortAlreadyOpen, -1);
}

void SerialCommBase::CreateHandle() {
  line_ = makeLine_(deviceName_, clock_);
  lastOpenResult_ = line_ ? line_->open() : OpenResult::Missing;
  // Result and reason are copied out before a failed line is dropped, so they can still be queried
  // afterwards. A maker that returns no line counts as Missing.
  lastOpenFailure_ = line_ ? line_->failure() : LineFailure{};
  if (lastOpenResult_ == OpenResult::Ok) {
    open_ = true;
  } else {
    line_.reset();
  }
}

void SerialCommBase::DestroyHandle() {
  if (line_) line_->close();
  line_.reset();
  open_ = false;
}

void SerialCommBase::Open() {
  std::lock_guard guard(lock_);
  CheckOpen();
  CreateHandle();
  if (!open_) return;
  UpdateCommTimeouts();
  // Has to follow CreateHandle, because it returns without effect while open_ is false.
  UpdateDataControlBlock();
  // Takes the present modem lines as the baseline, so their state at opening is not reported as a
  // change.
  ResetEventTracking();
}

void SerialCommBase::Close() {
  if (!open_) return;
  std::lock_guard guard(lock_);
  DestroyHandle();
}

int SerialCommBase::Write(const void* buffer, int count) {
  if (!open_) return -1;
  std::lock_guard guard(lock_);
  if (count <= 0) return 0;
  const qint64 written = line_->write(static_cast<const char*>(buffer), count);
  // Arms the transmit-empty event, which PollCommEvents reports once when the output has drained.
  if (written > 0) outputPending_ = true;
  return written < 0 ? 0 : clampToInt(written);
}

int SerialCommBase::Read(void* buffer, int count) {
  if (!open_) return -1;
  std::lock_guard guard(lock_);
  if (count <= 0) return 0;
  char* out = static_cast<char*>(buffer);
  qint64 got = line_->read(out, count);
  if (got < 0) return 0;
  // One deadline covers the whole remainder, so bytes trickling in do not prolong the wait: with a
  // timeout of 1000 ms and 400 ms spent, the next wait lasts at most 600 ms.
  const qint64 deadline = clock_.elapsedMs() + appliedReadTimeout_;
  while (got < count) {
    const qint64 left = deadline - clock_.elapsedMs();
    if (left <= 0 || !line_->waitForInput(int(left))) break;
    const qint64 more = line_->read(out + got, count - got);
    // A failure here ends the wait but keeps the bytes already received.
    if (more <= 0) break;
    got += more;
  }
  // Lowers the baseline, so bytes still waiting or arriving later count as new input at the next
  // poll.
  lastInQue_ = 0;
  return clampToInt(got);
}

int SerialCommBase::InQueCount() {
  if (!open_) return -1;
  const qint64 n = line_->bytesAvailable();
  // A failed query gives 0, which leaves -1 to mean a closed port.
  return n < 0 ? 0 : clampToInt(n);
}

int SerialCommBase::OutQueCount() {
  if (!open_) return -1;
  const qint64 n = line_->bytesToWrite();
  return n < 0 ? 0 : clampToInt(n);
}

void SerialCommBase::PurgeIn() {
  if (!open_) return;
  line_->purgeInput();
  lastInQue_ = 0;
}

void SerialCommBase::PurgeOut() {
  if (!open_) return;
  line_->purgeOutput();
}

void SerialCommBase::EscapeComm(int function) {
  std::lock_guard guard(lock_);
  if (!open_) throw ECommError(kErrPortNotOpen, -1);
  bool ok = false;
  switch (function) {
    // The line runs without software handshake, so there is no held output to release or hold.
    case CommEscape::SetXOn:
    case CommEscape::SetXOff: ok = true; break;
    case CommEscape::SetRts: ok = line_->setRts(true); break;
    case CommEscape::ClrRts: ok = line_->setRts(false); break;
    case CommEscape::SetDtr: ok = line_->setDtr(true); break;
    case CommEscape::ClrDtr: ok = line_->setDtr(false); break;
    case CommEscape::SetBreak: ok = line_->setBreak(true); break;
    case CommEscape::ClrBreak: ok = line_->setBreak(false); break;
    default: ok = false; break;
  }
  if (!ok) throw ECommError(kErrEscape, -1);
}

void SerialCommBase::SetRTSState(bool on) { EscapeComm(on ? CommEscape::SetRts : CommEscape::ClrRts); }
void SerialCommBase::SetDTRState(bool on) { EscapeComm(on ? CommEscape::SetDtr : CommEscape::ClrDtr); }
void SerialCommBase::SetXONState(bool on) { EscapeComm(on ? CommEscape::SetXOn : CommEscape::SetXOff); }

void SerialCommBase::SetBREAKState(bool on) {
  EscapeComm(on ? CommEscape::SetBreak : CommEscape::ClrBreak);
  std::lock_guard guard(lock_);
  // EscapeComm has released the lock by now, so another thread may have closed the port in
  // between; the state is checked again under the lock.
  if (open_) {
    line_->purgeInput();
    line_->purgeOutput();
  }
}

bool SerialCommBase::GetModemState(int lineNumber) {
  if (!open_ || lineNumber < 1 || lineNumber > 4) return false;
  ModemLines m;
  if (!line_->modemLines(m)) return false;
  switch (lineNumber) {
    case 1: return m.cts;
    case 2: return m.dsr;
    case 3: return m.ring;
    default: return m.dcd;
  }
}

CommStatus SerialCommBase::ReadComStat() {
  // No handshake is ever enabled on these lines, so output is never held.
  CommStatus stat;
  if (!open_) return stat;
  // Negative failure values are raised to 0 before the unsigned conversion, which would turn -1
  // into 4294967295.
  stat.InQue = quint32(qMax<qint64>(0, line_->bytesAvailable()));
  stat.OutQue = quint32(qMax<qint64>(0, line_->bytesToWrite()));
  return stat;
}

bool SerialCommBase::GetComState(int flag) {
  if (!open_) return false;
  const CommStatus stat = ReadComStat();
  switch (flag) {
    case 2: return stat.DsrHold;
    case 3: return stat.RlsdHold;
    case 4: return stat.XoffHold;
    case 5: return stat.XoffSent;
    default: return stat.CtsHold;
  }
}

void SerialCommBase::UpdateDataControlBlock() {
  if (!open_) return;
  LineSettings s;
  s.baudRate = BaudRateValue(baudRate_);
  s.parity = int(parity_);
  s.stopBits = int(stopBits_);
  // da4 has ordinal 0, so da8 gives 4 + 4 = 8. Parity and stop bits are passed as plain ordinals:
  // sb20 goes out as 2 and sb15 as 1.
  s.dataBits = 4 + int(dataBits_);
  if (!line_->applySettings(s)) throw ECommError(kErrDataControlBlock, -1);
}

void SerialCommBase::UpdateDataControlBlockLock() {
  std::lock_guard guard(lock_);
  UpdateDataControlBlock();
}

// Read works with this copy, so a value given to SetReadTimeout has no effect until this runs.
void SerialCommBase::UpdateCommTimeouts() { appliedReadTimeout_ = readTimeout_; }

void SerialCommBase::SetDeviceName(const QString& name) {
  if (!open_ && name != deviceName_) deviceName_ = name;
}
void SerialCommBase::SetReadBufSize(quint16 size) {
  if (!open_) readBufSize_ = size;
}
void SerialCommBase::SetWriteBufSize(quint16 size) {
  if (!open_) writeBufSize_ = size;
}
void SerialCommBase::SetSuspendTime(quint32 time) {
  if (!open_) suspendTime_ = time;
}
void SerialCommBase::SetMonitorEvents(TCommEventTypes events) {
  if (!open_) monitorEvents_ = events;
}

void SerialCommBase::SetBaudRate(TBaudRate rate) {
  if (rate == baudRate_) return;
  // Stored before it is applied: on a closed port the update does nothing, and the next Open picks
  // the value up from here. The other line settings work the same way.
  baudRate_ = rate;
  UpdateDataControlBlockLock();
}
void SerialCommBase::SetParity(TParity parity) {
  if (parity == parity_) return;
  parity_ = parity;
  UpdateDataControlBlockLock();
}
void SerialCommBase::SetStopBits(TStopBits bits) {
  if (bits == stopBits_) return;
  stopBits_ = bits;
  UpdateDataControlBlockLock();
}
void SerialCommBase::SetDataBits(TDataBits bits) {
  if (bits == dataBits_) return;
  dataBits_ = bits;
  UpdateDataControlBlockLock();
}
void SerialCommBase::SetOptions(TCommOptions options) {
  if (options == options_) return;
  options_ = options;
  UpdateDataControlBlockLock();
}
void SerialCommBase::SetFlowControl(TFlowControl flow) {
  if (flow == flowControl_) return;
  flowControl_ = flow;
  UpdateDataControlBlockLock();
}

bool SerialCommBase::AnyHandlerSet() const {
  return OnBreak || OnCts || OnDsr || OnRing || OnRlsd || OnRxFlag || OnTxEmpty || OnError || OnRxChar ||
         OnComStatEvent;
}

void SerialCommBase::ResetEventTracking() {
  lastModem_ = ModemLines{};
  if (open_) line_->modemLines(lastModem_);
  lastInQue_ = 0;
  outputPending_ = false;
}

void SerialCommBase::PollCommEvents() {
  if (!open_ || !AnyHandlerSet()) return;
  quint32 mask = 0;
  ModemLines now;
  if (line_->modemLines(now)) {
    if (now.cts != lastModem_.cts) mask |= CommEv::Cts;
    if (now.dsr != lastModem_.dsr) mask |= CommEv::Dsr;
    // Only the start of a ring counts, while the other three lines report changes in both
    // directions.
    if (now.ring && !lastModem_.ring) mask |= CommEv::Ring;
    if (now.dcd != lastModem_.dcd) mask |= CommEv::Rlsd;
    lastModem_ = now;
  }
  const qint64 inQue = line_->bytesAvailable();
  // Reports growth, not presence: 10 unread bytes are announced once, and again only when an 11th
  // arrives or the baseline is reset.
  if (inQue > lastInQue_) mask |= CommEv::RxChar;
  lastInQue_ = qMax<qint64>(0, inQue);
  if (outputPending_ && line_->bytesToWrite() == 0) {
    mask |= CommEv::TxEmpty;
    outputPending_ = false;
  }
  // The baselines have already moved on, so an event that is not monitored is dropped rather than
  // kept for later.
  mask &= CommEventMask(monitorEvents_);
  // Comes after all tracking updates, so a handler that calls Read can reset lastInQue_ without
  // this method overwriting it.
  if (mask) HandleCommEvent(this, mask);
}

void SerialCommBase::HandleCommEvent(SerialCommBase* sender, quint32 mask) {
  // These lines report no framing, parity or overrun errors, so the error flags are 0.
  const quint32 errors = 0;
  const CommStatus stat = ReadComStat();
  if ((mask & CommEv::Break) && OnBreak) OnBreak(sender);
  if ((mask & CommEv::Cts) && OnCts) OnCts(sender);
  if ((mask & CommEv::Dsr) && OnDsr) OnDsr(sender);
  if ((mask & CommEv::Err) && OnError) OnError(sender, errors);
  if ((mask & CommEv::Ring) && OnRing) OnRing(sender);
  if ((mask & CommEv::Rlsd) && OnRlsd) OnRlsd(sender);
  // The count covers all the bytes waiting, not just the new ones, and it was taken before the
  // first handler ran.
  if ((mask & CommEv::RxChar) && OnRxChar && stat.InQue > 0) OnRxChar(sender, int(stat.InQue));
  if ((mask & CommEv::RxFlag) && OnRxFlag) OnRxFlag(sender);
  if ((mask & CommEv::TxEmpty) && OnTxEmpty) OnTxEmpty(sender);
  if (OnComStatEvent) OnComStatEvent(sender, mask, stat);
}

bool SerialComm::WaitForInput(int maxMs) {
  if (!Enabled()) return false;
  // Polling comes before the wait, so bytes that arrive during the wait are reported by a later
  // poll.
  PollCommEvents();
  return line_->waitForInput(maxMs);
}

void ApplyInstrumentPortSettings(SerialCommBase& comm) {
  // This setter and the next are ignored on an open port, so call this function before Open. Data
  // bits, parity and stop bits are not set here; 8N1 comes from the component's defaults and holds
  // only if nobody has changed them.
  comm.SetWriteBufSize(32);
  comm.SetMonitorEvents(CommEvents({evRxChar, evTxEmpty}));
  comm.SetBaudRate(br38400);
  comm.SetFlowControl(fcNone);
}

}  // namespace dalvo
