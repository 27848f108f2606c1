// Enumerations, sets and the exception type of the serial port component, with their mappings
// to line settings and to the event-mask bits the event handlers are dispatched on.
#pragma once
#include <QtGlobal>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace dalvo {

// Declaration order is the stored value, starting at 0.
enum TBaudRate : quint8 {
  br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000,
  br57600, br115200, br128000, br256000, br230400
};
enum TParity : quint8 { paNone, paOdd, paEven, paMark, paSpace };
enum TStopBits : quint8 { sb10, sb15, sb20 };
enum TDataBits : quint8 { da4, da5, da6, da7, da8 };
enum TFlowControl : quint8 { fcNone, fcCTS, fcDTR, fcSoftware, fcDefault };
enum TCommEventType : quint8 { evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty };
enum TCommOption : quint8 { coParityCheck, coDsrSensitivity, coIgnoreXOff, coErrorChar, coNullStrip };

// Sets: one bit per value, bit number = ordinal.
using TCommEventTypes = quint16;
using TCommOptions = quint8;

constexpr TCommEventTypes CommEvents(std::initializer_list<TCommEventType> events) {
  TCommEventTypes set = 0;
  for (TCommEventType e : events) set = TCommEventTypes(set | (1u << e));
  return set;
}
constexpr TCommOptions CommOptions(std::initializer_list<TCommOption> options) {
  TCommOptions set = 0;
  for (TCommOption o : options) set = TCommOptions(set | (1u << o));
  return set;
}
inline constexpr TCommEventTypes AllCommEvents = 0x01FF;

// Event-mask bits a port event is reported with (the values the handlers have always seen).
namespace CommEv {
enum : quint32 {
  RxChar = 0x0001, RxFlag = 0x0002, TxEmpty = 0x0004, Cts = 0x0008, Dsr = 0x0010, Rlsd = 0x0020,
  Break = 0x0040, Err = 0x0080, Ring = 0x0100
};
}
quint32 CommEventMask(TCommEventTypes events);

// Line functions of EscapeComm, numbered as they always were.
namespace CommEscape {
enum : int { SetXOff = 1, SetXOn = 2, SetRts = 3, ClrRts = 4, SetDtr = 5, ClrDtr = 6, SetBreak = 8, ClrBreak = 9 };
}

qint32 BaudRateValue(TBaudRate rate);

// A programming error of the port's user (opening an open port, a line function on a closed
// one) or a line setting the device refused. The text is the message with its code filled in.
class ECommError : public std::runtime_error {
 public:
  ECommError(const char* messageWithPlaceholder, int code);
  int code() const { return code_; }

 private:
  int code_;
};

inline constexpr const char* kErrPortAlreadyOpen = "Port already assigned (open) (Error: %d)";
inline constexpr const char* kErrBuffers = "Error initializing Read/Write Buffers (Error: %d)";
inline constexpr const char* kErrDataControlBlock = "Error updating DataControlBlock (Error: %d)";
inline constexpr const char* kErrTimeouts = "Error updating CommTimeouts (Error: %d)";
inline constexpr const char* kErrEscape = "EscapeCommFunction failure (Error: %d)";
inline constexpr const char* kErrPortNotOpen = "Port not open (Error: %d)";

}  // namespace dalvo
