// A ScreenDevice with a port of its own: the protocol runs on a private worker thread. For
// dalvo-cli-like uses and tests; in the program the device session serves the window.
#pragma once
#include <QThread>
#include <atomic>

#include "device/line/SerialComm.h"
#include "device/screen/ScreenDevice.h"
#include "device/status/DeviceStatus.h"

namespace dalvo {

class Clock;

class ProtocolScreenDevice final : public ScreenDevice {
  Q_OBJECT

 public:
  // `portName` as the port factory takes it (a device, rfc2217://HOST:PORT, sim[:SCENARIO]);
  // the port is opened by the first request. `clock` must be usable from the worker thread and
  // outlive this object; `makeLine` picks the line (default: by the name).
  ProtocolScreenDevice(const QString& portName, Clock& clock, SerialLineMaker makeLine = {});
  // Lets a running transaction end (its drains stop at once), closes the port in the worker
  // thread and ends the thread.
  ~ProtocolScreenDevice() override;

  // Opens the port and, when no version has been read yet, reads it (nothing else does here).
  void requestOpen() override;
  void requestScreen() override;
  void requestKey(int code) override;
  int packedFirmwareDate() const override { return packedDate_.load(); }

 signals:
  // The protocol's status messages and the note on its exchange.
  void statusReported(const dalvo::DeviceStatus& status);
  void noteChanged(const dalvo::LinkNote& note);

 private:
  class Worker;
  // Runs `job` in the worker thread unless the device is being torn down.
  template <typename Job>
  void post(Job job);

  QThread thread_;
  Worker* worker_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> packedDate_{0};
};

}  // namespace dalvo
