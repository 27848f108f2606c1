// A minimal RFC 2217 client for the tests: a loopback socket that splits what the server sends
// into data bytes (IAC undoubled), option verbs and COM-PORT-OPTION subnegotiations.
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <functional>
#include <utility>
#include <vector>

#include "sim/Rfc2217Session.h"

namespace dalvo::sim::test {

inline QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "test_sim";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

class TelnetTestClient {
 public:
  bool connectTo(quint16 port) {
    socket_.connectToHost(QHostAddress::LocalHost, port);
    return pumpUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState; });
  }

  // Runs the event loop (both ends live in this thread) until `done` or the time is up.
  bool pumpUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > ms) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      collect();
    }
    return true;
  }
  void settle(int ms = 100) { pumpUntil([] { return false; }, ms); }

  void sendRaw(const QByteArray& bytes) {
    socket_.write(bytes);
    socket_.flush();
  }
  void sendData(const QByteArray& data) {
    QByteArray out;
    for (char c : data) {
      out.append(c);
      if (std::uint8_t(c) == Telnet::Iac) out.append(c);
    }
    sendRaw(out);
  }
  void sendVerb(std::uint8_t verb, std::uint8_t option) {
    sendRaw(QByteArray(1, char(Telnet::Iac)) + char(verb) + char(option));
  }
  void sendComPort(std::uint8_t command, const QByteArray& value) {
    QByteArray out;
    out.append(char(Telnet::Iac));
    out.append(char(Telnet::Sb));
    out.append(char(Telnet::ComPortOption));
    out.append(char(command));
    for (char c : value) {
      out.append(c);
      if (std::uint8_t(c) == Telnet::Iac) out.append(c);
    }
    out.append(char(Telnet::Iac));
    out.append(char(Telnet::Se));
    sendRaw(out);
  }
  // Answers the server's greeting as an RFC 2217 client does.
  void acceptGreeting() {
    pumpUntil([this] { return verbs.size() >= 5; });
    for (auto [verb, option] : verbs) sendVerb(verb == Telnet::Do ? Telnet::Will : Telnet::Do, option);
  }
  // Waits for the next subnegotiation whose command (server code) is `command`; empty if none.
  QByteArray awaitComPort(std::uint8_t command) {
    QByteArray found;
    pumpUntil([&] {
      for (std::size_t i = 0; i < subs.size(); ++i)
        if (subs[i].size() >= 2 && std::uint8_t(subs[i][1]) == command) {
          found = subs[i].mid(2);
          subs.erase(subs.begin() + long(i));
          return true;
        }
      return false;
    });
    return found;
  }
  QByteArray awaitData(int n) {
    pumpUntil([&] { return data.size() >= n; });
    const QByteArray out = data.left(n);
    data.remove(0, out.size());
    return out;
  }

  QTcpSocket socket_;
  QByteArray data;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> verbs;
  std::vector<QByteArray> subs;  // option byte first, then the command and its value

 private:
  void collect() {
    for (char ch : socket_.readAll()) {
      const auto c = std::uint8_t(ch);
      switch (state_) {
        case 0:
          if (c == Telnet::Iac) state_ = 1;
          else data.append(ch);
          break;
        case 1:
          if (c == Telnet::Iac) {
            data.append(ch);
            state_ = 0;
          } else if (c == Telnet::Sb) {
            sub_.clear();
            state_ = 3;
          } else if (c >= Telnet::Will) {
            verb_ = c;
            state_ = 2;
          } else {
            state_ = 0;
          }
          break;
        case 2:
          verbs.emplace_back(verb_, c);
          state_ = 0;
          break;
        case 3:
          if (c == Telnet::Iac) state_ = 4;
          else sub_.append(ch);
          break;
        case 4:
          if (c == Telnet::Iac) {
            sub_.append(ch);
            state_ = 3;
          } else {
            subs.push_back(sub_);
            state_ = 0;
          }
          break;
      }
    }
  }

  int state_ = 0;
  std::uint8_t verb_ = 0;
  QByteArray sub_;
};

}  // namespace dalvo::sim::test
