// The serial port component: a byte pipe to the instrument with the operations, property rules
// and failure texts the program relies on, over a SerialLine backend picked by the device name
// (a serial device, "rfc2217://HOST:PORT" or "sim[:SCENARIO]").
#pragma once
#include "device/line/CommTypes.h"
#include "platform/SerialLine.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

namespace dalvo {

class Clock;
class SerialCommBase;

// The five special characters of the line settings.
class SerialEventChars {
 public:
  explicit SerialEventChars(SerialCommBase* owner = nullptr) : owner_(owner) {}
  SerialEventChars(const SerialEventChars&) = delete;
  SerialEventChars& operator=(const SerialEventChars&) = delete;

  char XOnChar() const { return chars_[0]; }
  char XOffChar() const { return chars_[1]; }
  char ErrorChar() const { return chars_[2]; }
  char EofChar() const { return chars_[3]; }
  char EvtChar() const { return chars_[4]; }
  void SetXOnChar(char c) { SetByIndex(1, c); }
  void SetXOffChar(char c) { SetByIndex(2, c); }
  void SetErrorChar(char c) { SetByIndex(3, c); }
  void SetEofChar(char c) { SetByIndex(4, c); }
  void SetEvtChar(char c) { SetByIndex(5, c); }

  // Index 1..5 as above; stores the character and re-applies an open owner's line settings.
  void SetByIndex(int index, char c);
  char ByIndex(int index) const { return index >= 1 && index <= 5 ? chars_[index - 1] : 0; }
  void Assign(const SerialEventChars& source);

 private:
  SerialCommBase* owner_;
  char chars_[5] = {17, 19, 0, 0, 0};
};

// The line status record handed to OnComStatEvent and read by GetComState.
struct CommStatus {
  bool CtsHold = false, DsrHold = false, RlsdHold = false, XoffHold = false, XoffSent = false;
  quint32 InQue = 0, OutQue = 0;
};

using SerialLineMaker = std::function<std::unique_ptr<SerialLine>(const QString& deviceName, Clock& clock)>;

class SerialCommBase {
 public:
  using TNotifyEvent = std::function<void(SerialCommBase* sender)>;
  using TErrorEvent = std::function<void(SerialCommBase* sender, quint32 errors)>;
  using TRxCharEvent = std::function<void(SerialCommBase* sender, int count)>;
  using CommStatusEvent = std::function<void(SerialCommBase* sender, quint32 mask, const CommStatus& stat)>;

  // `makeLine` picks the backend for a device name; by default makeSerialLine.
  explicit SerialCommBase(Clock& clock, SerialLineMaker makeLine = {});
  virtual ~SerialCommBase();
  SerialCommBase(const SerialCommBase&) = delete;
  SerialCommBase& operator=(const SerialCommBase&) = delete;

  // Opens and configures the device named by DeviceName. A missing or busy device leaves
  // Enabled false and raises nothing; an open port raises "Port already assigned (open)".
  void Open();
  void Close();
  bool Enabled() const { return open_; }
  void CheckOpen() const;

  // -1 when closed, 0 after an I/O failure. Read of 0 bytes starts no read; a read of more
  // bytes than have arrived waits up to ReadTimeout (as of the last Open) for the rest.
  int Write(const void* buffer, int count);
  int Read(void* buffer, int count);
  int InQueCount();
  int OutQueCount();
  void PurgeIn();
  void PurgeOut();

  // Line functions; they raise "Port not open" on a closed port.
  void SetRTSState(bool on);
  void SetDTRState(bool on);
  void SetBREAKState(bool on);
  void SetXONState(bool on);
  void EscapeComm(int function);

  // Line 1 CTS, 2 DSR, 3 RING, 4 RLSD; false for other numbers, when closed or unreadable.
  bool GetModemState(int line);
  // Flag 2 DSR hold, 3 RLSD hold, 4 XOFF hold, 5 XOFF sent, anything else CTS hold.
  bool GetComState(int flag);

  void UpdateDataControlBlock();
  void UpdateDataControlBlockLock();
  void UpdateCommTimeouts();

  // Dispatches one port event (mask of CommEv bits) to the handlers that are set.
  void HandleCommEvent(SerialCommBase* sender, quint32 mask);
  // Looks for port events since the last look (modem-line changes, received bytes, output
  // drained) and dispatches the monitored ones on the calling thread. Costs nothing while no
  // handler is set.
  void PollCommEvents();

  void Lock() { lock_.lock(); }
  void Unlock() { lock_.unlock(); }

  // Properties. DeviceName, MonitorEvents, ReadBufSize, WriteBufSize and SuspendTime change only
  // while closed; the line settings apply at once to an open port.
  QString DeviceName() const { return deviceName_; }
  void SetDeviceName(const QString& name);
  int ReadTimeout() const { return readTimeout_; }
  void SetReadTimeout(int ms) { readTimeout_ = ms; }
  int WriteTimeout() const { return writeTimeout_; }
  void SetWriteTimeout(int ms) { writeTimeout_ = ms; }
  quint16 ReadBufSize() const { return readBufSize_; }
  void SetReadBufSize(quint16 size);
  quint16 WriteBufSize() const { return writeBufSize_; }
  void SetWriteBufSize(quint16 size);
  quint32 SuspendTime() const { return suspendTime_; }
  void SetSuspendTime(quint32 time);
  TCommEventTypes MonitorEvents() const { return monitorEvents_; }
  void SetMonitorEvents(TCommEventTypes events);
  TBaudRate BaudRate() const { return baudRate_; }
  void SetBaudRate(TBaudRate rate);
  TParity Parity() const { return parity_; }
  void SetParity(TParity parity);
  TStopBits StopBits() const { return stopBits_; }
  void SetStopBits(TStopBits bits);
  TDataBits DataBits() const { return dataBits_; }
  void SetDataBits(TDataBits bits);
  TCommOptions Options() const { return options_; }
  void SetOptions(TCommOptions options);
  TFlowControl FlowControl() const { return flowControl_; }
  void SetFlowControl(TFlowControl flow);
  SerialEventChars& EventChars() { return eventChars_; }
  void SetEventChars(const SerialEventChars& chars) { eventChars_.Assign(chars); }

  TNotifyEvent OnBreak, OnCts, OnDsr, OnRing, OnRlsd, OnRxFlag, OnTxEmpty;
  TErrorEvent OnError;
  TRxCharEvent OnRxChar;
  CommStatusEvent OnComStatEvent;

 protected:
  virtual void CreateHandle();
  void DestroyHandle();
  Clock& clock_;
  std::unique_ptr<SerialLine> line_;
  OpenResult lastOpenResult_ = OpenResult::Failed;
  LineFailure lastOpenFailure_;

 private:
  bool AnyHandlerSet() const;
  CommStatus ReadComStat();
  void ResetEventTracking();

  SerialLineMaker makeLine_;
  std::recursive_mutex lock_;
  QString deviceName_ = QStringLiteral("Com2");
  bool open_ = false;
  TCommEventTypes monitorEvents_ = AllCommEvents;
  TCommOptions options_ = 0;
  int readTimeout_ = 1000;
  int writeTimeout_ = 1000;
  int appliedReadTimeout_ = 1000;
  quint16 readBufSize_ = 4096;
  quint16 writeBufSize_ = 2048;
  quint32 suspendTime_ = 5;
  TBaudRate baudRate_ = br9600;
  TParity parity_ = paNone;
  TStopBits stopBits_ = sb10;
  TDataBits dataBits_ = da8;
  TFlowControl flowControl_ = fcDefault;
  SerialEventChars eventChars_{this};

  // What PollCommEvents saw last.
  ModemLines lastModem_;
  qint64 lastInQue_ = 0;
  bool outputPending_ = false;
};

// The published component. Beyond the port operations it offers what the device worker thread
// needs: a wait for input that services the line, and why the last Open failed.
class SerialComm : public SerialCommBase {
 public:
  using SerialCommBase::SerialCommBase;

  // Waits up to `maxMs` for input (advancing a simulated line's virtual clock); true when
  // bytes are waiting. Returns false at once on a closed port.
  bool WaitForInput(int maxMs);
  // Outcome of the last Open and the system's reason when it failed, for a status message.
  OpenResult LastOpenResult() const { return lastOpenResult_; }
  const LineFailure& LastOpenFailure() const { return lastOpenFailure_; }
};

// The settings the main window's instrument port is stored with: 38 400 8N1, no flow control,
// a 32-byte write buffer, receive and transmit-empty events.
void ApplyInstrumentPortSettings(SerialCommBase& comm);

}  // namespace dalvo
