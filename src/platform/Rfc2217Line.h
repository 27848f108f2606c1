// A serial device behind a device server speaking RFC 2217 over TCP ("rfc2217://HOST:PORT"),
// driven with blocking socket calls and bounded time-outs from a worker thread.
#pragma once
#include "platform/SerialLine.h"
#include "platform/TelnetCodec.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QTcpSocket;

namespace dalvo {

class Rfc2217Line final : public SerialLine {
 public:
  explicit Rfc2217Line(const QString& url);
  ~Rfc2217Line() override;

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

  // How long a change of RTS waits for the server's answer and a fresh modem state.
  static constexpr int kRtsSettleMs = 500;

 private:
  enum class OptionState { Off, Requested, On };

  bool send(const QByteArray& bytes);
  // Takes what the socket has received without waiting; notices a dropped connection.
  void service();
  // Services the socket until `done` holds or `maxMs` passed; false on time-out or drop.
  bool waitUntil(const std::function<bool()>& done, int maxMs);
  void handleNegotiation(const telnet::Negotiation& n);
  void handleSubnegotiation(const QByteArray& sub);
  void lost();

  QString url_;
  QString host_;
  quint16 port_ = 0;
  std::unique_ptr<QTcpSocket> socket_;
  telnet::Parser parser_;
  QByteArray received_;
  LineFailure failure_;

  OptionState weWill_[256] = {};
  OptionState theyWill_[256] = {};
  bool comPortAgreed_ = false;
  quint8 modemState_ = 0;
  quint64 modemStateCount_ = 0;
  quint64 controlAnswerCount_ = 0;
  quint8 lastControlAnswer_ = 0;
  quint64 modemStatesAtControlAnswer_ = 0;
  quint64 settingAnswers_[5] = {};  // per SET-BAUDRATE..SET-STOPSIZE answer
  QByteArray lastSettingValue_[5];
};

}  // namespace dalvo
