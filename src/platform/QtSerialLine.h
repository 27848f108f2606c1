// A real serial device ("/dev/ttyUSB0", "COM3") through Qt SerialPort, driven from a worker
// thread without an event loop: every call services pending I/O with short blocking waits.
#pragma once
#include "platform/SerialLine.h"

#include <memory>

class QSerialPort;

namespace dalvo {

class QtSerialLine final : public SerialLine {
 public:
  explicit QtSerialLine(const QString& deviceName);
  ~QtSerialLine() override;

  OpenResult open() override;
  void close() override;
  bool isOpen() const override;
  LineFailure failure() const override { return failure_; }
  bool applySettings(const LineSettings& settings) override;
  qint64 write(const char* data, qint64 size) override;
  qint64 read(char* data, qint64 size) override;
  qint64 bytesAvailable() override;
  qint64 bytesToWrite() override;
  bool waitForInput(int maxMs) override;
  void purgeInput() override;
  void purgeOutput() override;
  bool setRts(bool on) override;
  bool setDtr(bool on) override;
  bool setBreak(bool on) override;
  bool modemLines(ModemLines& out) override;

 private:
  void service();
  void noteFatalError();

  QString deviceName_;
  std::unique_ptr<QSerialPort> port_;
  LineFailure failure_;
};

}  // namespace dalvo
