// Socket side of the device server: bytes from the client go through the session to the
// instrument, the instrument's bytes go out as they become due on its wire.
#include "sim/Rfc2217Server.h"

namespace dalvo::sim {

Rfc2217Server::Rfc2217Server(std::shared_ptr<Simulator> simulator, QObject* parent)
    : QObject(parent), simulator_(std::move(simulator)) {
  connect(&server_, &QTcpServer::newConnection, this, &Rfc2217Server::acceptClients);
  byteTimer_.setSingleShot(true);
  byteTimer_.setTimerType(Qt::PreciseTimer);
  connect(&byteTimer_, &QTimer::timeout, this, &Rfc2217Server::forward);
  lineTimer_.setInterval(50);
  connect(&lineTimer_, &QTimer::timeout, this, &Rfc2217Server::forward);
}

Rfc2217Server::~Rfc2217Server() {
  // The socket must not report its disconnection to a server that is half torn down.
  if (client_) {
    client_->disconnect(this);
    client_->abort();
    delete client_;
  }
}

bool Rfc2217Server::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

void Rfc2217Server::acceptClients() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    if (client_) {  // the port is taken
      socket->abort();
      socket->deleteLater();
      continue;
    }
    client_ = socket;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &Rfc2217Server::readClient);
    connect(socket, &QTcpSocket::disconnected, this, &Rfc2217Server::dropClient);
    {
      auto lock = simulator_->lock();
      simulator_->purgeInput();
      simulator_->purgeOutput();
      session_ = std::make_unique<Rfc2217Session>(*simulator_);
    }
    send(session_->greeting());
    lineTimer_.start();
    emit clientConnected();
  }
}

void Rfc2217Server::readClient() {
  if (!client_ || !session_) return;
  send(session_->receive(client_->readAll()));
  forward();
}

void Rfc2217Server::forward() {
  if (!client_ || !session_) return;
  send(session_->poll());
  const qint64 us = session_->microsToNextByte();
  if (us >= 0) byteTimer_.start(int((us + 999) / 1000));
}

void Rfc2217Server::send(const QByteArray& bytes) {
  if (client_ && !bytes.isEmpty()) client_->write(bytes);
}

void Rfc2217Server::dropClient() {
  lineTimer_.stop();
  byteTimer_.stop();
  if (client_) client_->deleteLater();
  client_ = nullptr;
  session_.reset();
  simulator_->setRts(false);
  simulator_->setDtr(false);
  simulator_->setBreak(false);
  emit clientDisconnected();
}

}  // namespace dalvo::sim
