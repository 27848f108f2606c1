// A serial device server on a loopback TCP port with the simulated instrument behind it, so
// the program and dalvo-cli reach it through "rfc2217://127.0.0.1:PORT" like real hardware.
// One client at a time, as a device server's port serves one.
#pragma once
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "sim/Rfc2217Session.h"
#include "sim/Simulator.h"

namespace dalvo::sim {

class Rfc2217Server : public QObject {
  Q_OBJECT

 public:
  explicit Rfc2217Server(std::shared_ptr<Simulator> simulator, QObject* parent = nullptr);
  ~Rfc2217Server() override;

  // Listens on 127.0.0.1 only; port 0 picks a free one.
  bool listen(quint16 port = 0);
  quint16 port() const { return server_.serverPort(); }
  QString errorText() const { return server_.errorString(); }
  bool hasClient() const { return client_ != nullptr; }
  Simulator& simulator() { return *simulator_; }

 signals:
  void clientConnected();
  void clientDisconnected();

 private:
  void acceptClients();
  void readClient();
  void dropClient();
  void forward();
  void send(const QByteArray& bytes);

  std::shared_ptr<Simulator> simulator_;
  QTcpServer server_;
  QPointer<QTcpSocket> client_;
  std::unique_ptr<Rfc2217Session> session_;
  QTimer byteTimer_;   // fires when the instrument's next byte is due
  QTimer lineTimer_;   // notices modem line changes made from outside (instrument switched off)
};

}  // namespace dalvo::sim
