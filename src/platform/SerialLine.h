// A byte line to the instrument: a serial device, a serial device server over the network or
// the built-in simulator. The port component (SerialComm) sits on top of one of these.
#pragma once
#include <QString>
#include <QtGlobal>

namespace dalvo {

struct LineSettings {
  qint32 baudRate = 38400;
  int dataBits = 8;   // 4..8
  int parity = 0;     // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int stopBits = 0;   // 0 one, 1 one and a half, 2 two
};

struct ModemLines {
  bool cts = false;
  bool dsr = false;
  bool ring = false;
  bool dcd = false;  // RLSD
};

enum class OpenResult { Ok, Missing, Busy, PermissionDenied, Failed };

// Why a line could not be opened or went away, as a value; the program puts it into words.
enum class LineProblem {
  None,
  DeviceMissing,       // subject: the device
  DeviceBusy,          // subject: the device
  NoPermission,        // subject: the device's path; detail: the group that owns it
  OpenFailed,          // subject: the device; detail: the system's words
  BadServerAddress,    // subject: the address
  ServerUnreachable,   // subject: the address; detail: the system's words
  ServerClosedAtOnce,  // subject: the address
  NotRfc2217,          // subject: the address
  ServerLost,          // subject: the address
  Other                // detail: the whole reason, as the system or the simulator gave it
};

struct LineFailure {
  LineProblem problem = LineProblem::None;
  QString subject;
  QString detail;

  bool operator==(const LineFailure&) const = default;
};

class SerialLine {
 public:
  virtual ~SerialLine() = default;

  virtual OpenResult open() = 0;
  virtual void close() = 0;
  // False once closed, and also after the far end went away (unplugged adapter, dropped
  // network connection): a vanished line behaves as a closed one, it never hangs.
  virtual bool isOpen() const = 0;
  // The reason of the last failure, for a status message.
  virtual LineFailure failure() const = 0;

  virtual bool applySettings(const LineSettings& settings) = 0;

  // Both return -1 when the line is closed.
  virtual qint64 write(const char* data, qint64 size) = 0;
  // Copies up to `size` bytes of what has already been received; never waits.
  virtual qint64 read(char* data, qint64 size) = 0;
  // Bytes received and not yet read (pending I/O is serviced first); -1 when closed.
  virtual qint64 bytesAvailable() = 0;
  virtual qint64 bytesToWrite() = 0;
  // Blocks up to `maxMs` for input to arrive; true when bytes are available. A simulated line
  // on a virtual clock advances that clock instead of sleeping.
  virtual bool waitForInput(int maxMs) = 0;

  virtual void purgeInput() = 0;
  virtual void purgeOutput() = 0;

  virtual bool setRts(bool on) = 0;
  virtual bool setDtr(bool on) = 0;
  virtual bool setBreak(bool on) = 0;
  virtual bool modemLines(ModemLines& out) = 0;
};

}  // namespace dalvo
