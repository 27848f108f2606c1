// Qt SerialPort backend: opening with the system's reason on failure, 38 400 8N1 without flow
// control by default, modem lines from the pinout signals, I/O pumped by short waits.
#include "platform/QtSerialLine.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>

namespace dalvo {

namespace {
// A pending write is pushed out within this time; the program's commands are a few bytes.
constexpr int kWriteFlushMs = 500;

// Codes outside 1 to 4 mean no parity, so applySettings does not fail on an unknown one.
QSerialPort::Parity qtParity(int p) {
  switch (p) {
    case 1: return QSerialPort::OddParity;
    case 2: return QSerialPort::EvenParity;
    case 3: return QSerialPort::MarkParity;
    case 4: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
  }
}

// The argument is a code, not a number of stop bits: 1 gives one and a half, 2 gives two, and 0 or
// anything else gives one.
QSerialPort::StopBits qtStopBits(int s) {
  switch (s) {
    case 1: return QSerialPort::OneAndHalfStop;
    case 2: return QSerialPort::TwoStop;
    default: return QSerialPort::OneStop;
  }
}

// On Unix a name without a folder means /dev/NAME, as Qt resolves it.
QString devicePath(const QString& name) {
  if (name.contains(QLatin1Char('/'))) return name;
#ifdef Q_OS_UNIX
  return QStringLiteral("/dev/") + name;
#else
  return name;
#endif
}
}  // namespace

QtSerialLine::QtSerialLine(const QString& deviceName) : deviceName_(deviceName) {}

QtSerialLine::~QtSerialLine() { close(); }

// Builds a new QSerialPort each time, so no setting or error of an earlier session carries over.
// The settings are made before opening, and Qt applies them as it opens the device. After a
// failure port_ is null again and failure_ holds the reason.
OpenResult QtSerialLine::open() {
  close();
  failure_ = {};
  port_ = std::make_unique<QSerialPort>();
  port_->setPortName(deviceName_);
  port_->setBaudRate(38400);
  port_->setDataBits(QSerialPort::Data8);
  port_->setParity(QSerialPort::NoParity);
  port_->setStopBits(QSerialPort::OneStop);
  port_->setFlowControl(QSerialPort::NoFlowControl);
  if (port_->open(QIODevice::ReadWrite)) return OpenResult::Ok;

  // Error and text belong to the port object, so both are taken before it is reset.
  const QSerialPort::SerialPortError error = port_->error();
  const QString systemText = port_->errorString();
  port_.reset();
  const QString path = devicePath(deviceName_);
  switch (error) {
    case QSerialPort::DeviceNotFoundError:
      failure_ = {LineProblem::DeviceMissing, deviceName_, {}};
      return OpenResult::Missing;
    case QSerialPort::PermissionError: {
      // Qt reports a device held by another program and one the user may not open alike.
      const QFileInfo info(path);
      // A device file that exists but is closed to this user is a permission matter, and its group
      // goes into the failure. Otherwise the refusal counts as a device in use.
      if (info.exists() && !(info.isReadable() && info.isWritable())) {
        failure_ = {LineProblem::NoPermission, path, info.group()};
        return OpenResult::PermissionDenied;
      }
      failure_ = {LineProblem::DeviceBusy, deviceName_, {}};
      return OpenResult::Busy;
    }
    default:
#ifdef Q_OS_UNIX
      // Whatever error Qt gave, a device file that is not there is reported as missing.
      if (!QFileInfo::exists(path)) {
        failure_ = {LineProblem::DeviceMissing, deviceName_, {}};
        return OpenResult::Missing;
      }
#endif
      failure_ = {LineProblem::OpenFailed, deviceName_, systemText};
      return OpenResult::Failed;
  }
}

void QtSerialLine::close() {
  if (port_ && port_->isOpen()) port_->close();
  port_.reset();
}

bool QtSerialLine::isOpen() const { return port_ && port_->isOpen(); }

void QtSerialLine::noteFatalError() {
  // An unplugged adapter shows up as a resource error; from then on the line is closed.
  if (port_ && port_->error() == QSerialPort::ResourceError) {
    // The text is copied before close(), which clears it. The closed port object stays until the
    // next close() or open(), so isOpen() turns false while failure_ keeps the reason.
    failure_ = {LineProblem::Other, deviceName_, port_->errorString()};
    port_->close();
  }
}

// With no event loop running, these zero-length waits are what moves bytes in and out. The line
// may be closed on return, so callers test isOpen() again before touching the port.
void QtSerialLine::service() {
  if (!isOpen()) return;
  if (port_->bytesToWrite() > 0) port_->waitForBytesWritten(0);
  port_->waitForReadyRead(0);
  noteFatalError();
}

bool QtSerialLine::applySettings(const LineSettings& s) {
  if (!isOpen()) return false;
  if (s.dataBits < 5 || s.dataBits > 8) return false;
  // The chain stops at the first refusal, so settings made before it may already be in force when
  // false comes back.
  return port_->setBaudRate(s.baudRate) && port_->setDataBits(QSerialPort::DataBits(s.dataBits)) &&
         port_->setParity(qtParity(s.parity)) && port_->setStopBits(qtStopBits(s.stopBits)) &&
         port_->setFlowControl(QSerialPort::NoFlowControl);
}

// Returns the number of bytes queued. What has not left when the deadline passes stays in Qt's
// buffer, and later calls push it on.
qint64 QtSerialLine::write(const char* data, qint64 size) {
  if (!isOpen()) return -1;
  const qint64 queued = port_->write(data, size);
  if (queued < 0) {
    noteFatalError();
    return -1;
  }
  const QDeadlineTimer deadline(kWriteFlushMs);
  // Waits in slices of at most 50 ms, with the conditions checked between them; with 20 ms left
  // the slice is 20 ms.
  while (isOpen() && port_->bytesToWrite() > 0 && !deadline.hasExpired())
    port_->waitForBytesWritten(int(qMin<qint64>(deadline.remainingTime(), 50)));
  noteFatalError();
  return isOpen() ? queued : -1;
}

qint64 QtSerialLine::read(char* data, qint64 size) {
  if (!isOpen()) return -1;
  if (port_->bytesAvailable() < size) service();
  return isOpen() ? port_->read(data, size) : -1;
}

qint64 QtSerialLine::bytesAvailable() {
  service();
  return isOpen() ? port_->bytesAvailable() : -1;
}

qint64 QtSerialLine::bytesToWrite() {
  service();
  return isOpen() ? port_->bytesToWrite() : -1;
}

// Bytes already buffered do not shorten the wait, but they do count in the result. A negative time
// becomes 0, since Qt would take it as no limit.
bool QtSerialLine::waitForInput(int maxMs) {
  if (!isOpen()) return false;
  if (port_->bytesToWrite() > 0) port_->waitForBytesWritten(0);
  port_->waitForReadyRead(qMax(0, maxMs));  // returns when new bytes came in
  noteFatalError();
  return isOpen() && port_->bytesAvailable() > 0;
}

void QtSerialLine::purgeInput() {
  if (!isOpen()) return;
  port_->clear(QSerialPort::Input);
}

void QtSerialLine::purgeOutput() {
  if (!isOpen()) return;
  port_->clear(QSerialPort::Output);
}

// Setting RTS by hand depends on flow control being off, because Qt refuses it under hardware flow
// control.
bool QtSerialLine::setRts(bool on) { return isOpen() && port_->setRequestToSend(on); }
bool QtSerialLine::setDtr(bool on) { return isOpen() && port_->setDataTerminalReady(on); }
bool QtSerialLine::setBreak(bool on) { return isOpen() && port_->setBreakEnabled(on); }

bool QtSerialLine::modemLines(ModemLines& out) {
  if (!isOpen()) return false;
  // On failure pinoutSignals() returns no signals, which looks the same as all lines being off.
  // Clearing the error first makes the check below speak for this query alone.
  port_->clearError();
  const QSerialPort::PinoutSignals pins = port_->pinoutSignals();
  if (port_->error() != QSerialPort::NoError) {
    noteFatalError();
    if (port_) port_->clearError();
    return false;
  }
  out.cts = pins.testFlag(QSerialPort::ClearToSendSignal);
  out.dsr = pins.testFlag(QSerialPort::DataSetReadySignal);
  out.ring = pins.testFlag(QSerialPort::RingIndicatorSignal);
  out.dcd = pins.testFlag(QSerialPort::DataCarrierDetectSignal);
  return true;
}

}  // namespace dalvo
