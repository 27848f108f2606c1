// The device worker: a QObject that lives in its own QThread and owns the instrument's port,
// the protocol, the link check and the acquisition with their two timers, so the user
// interface never waits on the serial line. The UI calls its slots through queued calls and
// listens to its signals (queued, since they are emitted in the worker thread).
//
// Questions (the port's Abort/Retry/Ignore boxes, the file Retry/Cancel box) go through the
// Prompter given at construction, called in the worker thread: it must block until the user
// has answered (the window's prompter does so with a blocking queued call to the UI thread).
#pragma once
#include <QByteArray>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

#include "device/acquisition/AcquisitionSupport.h"
#include "device/acquisition/LiveAlarmCheck.h"
#include "device/line/SerialComm.h"
#include "device/link/DeviceLink.h"
#include "device/status/DeviceStatus.h"

class QTimer;

namespace dalvo {

class DeviceCore;
class Prompter;

class DeviceSession : public QObject {
  Q_OBJECT

 public:
  // Built in the UI thread, then moved to the worker (see DeviceThread). `clock` must outlive
  // the session; `makeLine` and `ports` as for DeviceCore.
  DeviceSession(const ProgramPaths& paths, Prompter& prompter, Clock& clock, SerialLineMaker makeLine = {},
                DeviceLink::PortSource ports = ListSystemPorts);
  ~DeviceSession() override;

  // Thread-safe; called directly, not queued.
  // The cancel button: the running pass stops at the next block; "Pressed the cancel button".
  void cancel();
  // The live check: while on, every sample appended to a recording process is checked against
  // the limits file before it is stored, and liveAlarms reports the lines it gives.
  void setLiveCheckEnabled(bool on) { liveCheck_.store(on); }
  // The firmware date of the last version read (day + month * 32 + year * 512), 0 before.
  int packedFirmwareDate() const { return packedFirmware_.load(); }
  // Before the session is handed to DeviceThread: the ports start() chooses between (see
  // DeviceLink::SelectStartPort); by default the stored port.
  void setStartPorts(const QString& runPort, const QString& fallback) {
    runPort_ = runPort;
    fallbackPort_ = fallback;
  }

 public slots:
  // Start-up: port log header, port menu, then the port of this run or the stored port
  // (Config/COMPortDevice, else Config/COMPortNumber).
  void start();
  // Rediscovers the ports; portMenuChanged follows.
  void rebuildPortMenu();
  // Port `number` of the menu. selectDevice: the simulator entry ("sim",
  // "sim:SCENARIO"), a device path or an rfc2217:// address.
  void selectPort(int number);
  void selectDevice(const QString& device);
  // The commands: read everything again, read new data, dump the flash memory.
  void retryRead();
  void updateRead();
  void flashRead();
  // The screen command: the cancel flag is cleared and the port opened when it is not;
  // screenPortReady follows.
  void openForScreen();
  // The screen image window: screenRead follows with the 1024 image bytes (empty on failure).
  void readScreen();
  // A keypad key: keyPressed(code, ok), 150 ms, then the screen is read (screenRead).
  void pressKey(int code);
  // Before the thread ends: timers off, port closed.
  void shutdown();

 signals:
  // Everything below is a value; the window picks words, colours and panels.
  void statusReported(const dalvo::DeviceStatus& status);
  void noteChanged(const dalvo::LinkNote& note);  // the exchange under way
  void activityChanged(dalvo::LinkActivity activity);
  void portTextChanged(const QString& text);      // the port in use: "COM3", "sim"
  void progressStarted(int maximum);              // a pass of `maximum` blocks begins
  void progressAdvanced(int blocks);
  void progressSet(int position);
  void progressFinished();                        // the pass ended
  void refreshRequested();                        // stored files changed
  void processListChanged();                      // a process was stored
  void portMenuChanged(const dalvo::PortMenuState& menu);
  // The lines of one sample of the live check; the alarm sound is due once for them.
  void liveAlarms(const QStringList& lines, bool soundDue);
  void passFinished(dalvo::PassOutcome outcome);  // after every minute tick
  void screenPortReady(bool ok);
  void screenRead(bool ok, const QByteArray& image);
  void keyPressed(int code, bool ok);
  // The user chose Abort in a port question: the program ends with this exit code.
  void abortRequested(int exitCode);

 private:
  friend class DeviceThread;
  class Bridge;
  void runLinkTick();
  void runMinuteTick();
  void afterConnect(ConnectOutcome outcome);
  void armMinuteTimer(std::optional<int> intervalMs);

  std::unique_ptr<Bridge> bridge_;
  std::unique_ptr<DeviceCore> core_;
  QTimer* linkTimer_;
  QTimer* minuteTimer_;
  std::atomic<bool> liveCheck_{false};
  LiveAlarmCheck liveAlarmCheck_;
  SensorNames liveAlarmNames_;  // the names the live alarm lines show, read on each line
  std::atomic<int> packedFirmware_{0};
  // Set by DeviceThread when it ends: no connection, pass or command starts any more.
  std::atomic<bool> closing_{false};
  QString runPort_;
  QString fallbackPort_;
};

// Owns the worker thread of a session: moves the session there, starts the thread and calls
// start(); on destruction cancels a running pass, shuts the session down in its thread and
// ends the thread. A question the worker asks meanwhile must still get an answer (the caller's
// prompter answers at once while the program ends) or the destruction waits for it.
class DeviceThread {
 public:
  explicit DeviceThread(std::unique_ptr<DeviceSession> session);
  ~DeviceThread();
  DeviceThread(const DeviceThread&) = delete;
  DeviceThread& operator=(const DeviceThread&) = delete;

  DeviceSession* session() const { return session_; }

 private:
  QThread thread_;
  DeviceSession* session_;
};

}  // namespace dalvo

Q_DECLARE_METATYPE(dalvo::PassOutcome)
