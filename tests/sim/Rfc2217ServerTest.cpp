// The RFC 2217 device server over loopback: option negotiation, line settings, a command round
// trip with IAC doubled both ways, RTS reaching CTS as a modem state notification, one client
// at a time, and the dalvo-sim program serving a scenario.
#include <gtest/gtest.h>

#include <QProcess>

#include "sim/Rfc2217Server.h"
#include "sim/SimulatorLine.h"
#include "SimTestSupport.h"
#include "TelnetTestClient.h"

namespace dalvo::sim {
namespace {

using namespace test;

class Rfc2217ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    simulator_ = makeSimulator("demo", clock_);
    server_ = std::make_unique<Rfc2217Server>(simulator_);
    ASSERT_TRUE(server_->listen(0));
    ASSERT_NE(server_->port(), 0);
    ASSERT_TRUE(client_.connectTo(server_->port()));
  }

  // A client that has agreed to the options and set the instrument's line.
  void startSession() {
    client_.acceptGreeting();
    client_.sendComPort(ComPort::SetBaudRate, bytes({0, 0, 0x96, 0}));
    client_.sendComPort(ComPort::SetDataSize, bytes({8}));
    client_.sendComPort(ComPort::SetParity, bytes({1}));
    client_.sendComPort(ComPort::SetStopSize, bytes({1}));
    ASSERT_EQ(client_.awaitComPort(101), bytes({0, 0, 0x96, 0}));
    ASSERT_EQ(client_.awaitComPort(104), bytes({1}));
  }

  VirtualClock clock_;
  std::shared_ptr<Simulator> simulator_;
  std::unique_ptr<Rfc2217Server> server_;
  TelnetTestClient client_;
};

TEST_F(Rfc2217ServerTest, OffersTheComPortOptionAndSettlesNegotiationWithoutLooping) {
  ASSERT_TRUE(client_.pumpUntil([&] { return client_.verbs.size() >= 5; }));
  const std::vector<std::pair<std::uint8_t, std::uint8_t>> greeting{
      {Telnet::Do, Telnet::ComPortOption}, {Telnet::Do, Telnet::Binary}, {Telnet::Do, Telnet::SuppressGoAhead},
      {Telnet::Will, Telnet::Binary},      {Telnet::Will, Telnet::SuppressGoAhead}};
  EXPECT_EQ(client_.verbs, greeting);

  client_.acceptGreeting();  // acknowledgements: the server must not answer them again
  client_.verbs.clear();
  client_.settle();
  EXPECT_TRUE(client_.verbs.empty());
  client_.verbs = greeting;  // acknowledged twice: still nothing
  client_.acceptGreeting();
  client_.verbs.clear();
  client_.sendVerb(Telnet::Do, Telnet::Echo);  // a serial line does not echo
  client_.sendVerb(Telnet::Will, 99);
  client_.settle();
  const std::vector<std::pair<std::uint8_t, std::uint8_t>> refusals{{Telnet::Wont, Telnet::Echo}, {Telnet::Dont, 99}};
  EXPECT_EQ(client_.verbs, refusals);
  // With the option agreed the server reports the modem lines once.
  EXPECT_EQ(client_.awaitComPort(107), bytes({0}));
}

TEST_F(Rfc2217ServerTest, AnswersLineSettingsAndQueries) {
  startSession();
  client_.sendComPort(ComPort::SetBaudRate, bytes({0, 0, 0, 0}));  // query
  EXPECT_EQ(client_.awaitComPort(101), bytes({0, 0, 0x96, 0}));
  client_.sendComPort(ComPort::Signature, {});
  EXPECT_EQ(client_.awaitComPort(100), QByteArray("dalvo-sim"));
  client_.sendComPort(ComPort::SetControl, bytes({1}));  // no flow control
  EXPECT_EQ(client_.awaitComPort(105), bytes({1}));
  client_.sendComPort(ComPort::SetModemStateMask, bytes({0xFF}));
  EXPECT_EQ(client_.awaitComPort(111), bytes({0xFF}));
  client_.sendComPort(ComPort::PurgeData, bytes({3}));
  EXPECT_EQ(client_.awaitComPort(112), bytes({3}));

  // A line the instrument cannot understand: it stays silent.
  client_.sendComPort(ComPort::SetBaudRate, bytes({0, 0, 0x25, 0x80}));
  EXPECT_EQ(client_.awaitComPort(101), bytes({0, 0, 0x25, 0x80}));
  client_.sendData(readVersionCommand());
  client_.settle();
  EXPECT_EQ(client_.data, QByteArray());
}

TEST_F(Rfc2217ServerTest, CommandsAndRepliesTravelWithIacDoubled) {
  startSession();
  client_.sendData(readVersionCommand());
  const QByteArray version = client_.awaitData(8);
  EXPECT_EQ(version.left(6), QByteArray("150619"));
  EXPECT_TRUE(checkMatches(readVersionCommand(), version));

  // Block 255: its number holds an IAC byte on the way there; an erased block is all IAC
  // bytes on the way back.
  for (int block : {255, 4000}) {
    client_.sendData(readBlockCommand(block));
    const QByteArray reply = client_.awaitData(258);
    ASSERT_EQ(reply.size(), 258);
    EXPECT_TRUE(checkMatches(readBlockCommand(block), reply)) << block;
    const Block& truth = simulator_->instrument().block(block);
    EXPECT_EQ(reply.left(256), QByteArray(reinterpret_cast<const char*>(truth.data()), 256)) << block;
  }
  EXPECT_EQ(simulator_->served().blockNumbers, (std::vector<int>{255, 4000}));
}

TEST_F(Rfc2217ServerTest, RtsReachesCtsAsAFreshModemState) {
  startSession();
  ASSERT_EQ(client_.awaitComPort(107), bytes({0}));
  client_.sendComPort(ComPort::SetControl, bytes({11}));  // RTS on
  EXPECT_EQ(client_.awaitComPort(105), bytes({11}));
  EXPECT_EQ(client_.awaitComPort(107), bytes({ComPort::Cts | ComPort::DeltaCts}));
  client_.sendComPort(ComPort::SetControl, bytes({10}));  // ask for the RTS state
  EXPECT_EQ(client_.awaitComPort(105), bytes({11}));
  client_.sendComPort(ComPort::SetControl, bytes({12}));  // RTS off
  EXPECT_EQ(client_.awaitComPort(105), bytes({12}));
  EXPECT_EQ(client_.awaitComPort(107), bytes({ComPort::DeltaCts}));

  // Switched off, the instrument no longer loops RTS: the client still gets a fresh state.
  simulator_->setPowered(false);
  client_.sendComPort(ComPort::SetControl, bytes({11}));
  EXPECT_EQ(client_.awaitComPort(107), bytes({0}));
  // Switched on while RTS is on: CTS follows without being asked.
  simulator_->setPowered(true);
  EXPECT_EQ(client_.awaitComPort(107), bytes({ComPort::Cts | ComPort::DeltaCts}));
}

TEST_F(Rfc2217ServerTest, ServesOneClientAtATimeAndFreesThePortOnDisconnect) {
  startSession();
  client_.sendComPort(ComPort::SetControl, bytes({11}));
  ASSERT_EQ(client_.awaitComPort(105), bytes({11}));
  EXPECT_TRUE(server_->hasClient());

  // A second client is turned away without a greeting.
  TelnetTestClient second;
  second.socket_.connectToHost(QHostAddress::LocalHost, server_->port());
  EXPECT_TRUE(second.pumpUntil([&] { return second.socket_.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(second.verbs.empty());
  EXPECT_TRUE(server_->hasClient());

  client_.socket_.disconnectFromHost();
  ASSERT_TRUE(client_.pumpUntil([&] { return !server_->hasClient(); }));
  EXPECT_FALSE(simulator_->modemLines().cts);  // RTS dropped with the client

  TelnetTestClient third;
  ASSERT_TRUE(third.connectTo(server_->port()));
  EXPECT_TRUE(third.pumpUntil([&] { return third.verbs.size() >= 5; }));
}

TEST(DalvoSimProgramTest, ServesAScenarioOnThePortItPrints) {
  application();
  QProcess sim;
  sim.start(DALVO_BINARY_DIR "/src/sim/main/dalvo-sim", {"--scenario", "empty", "--pace", "--faults", "0"});
  ASSERT_TRUE(sim.waitForReadyRead(5000)) << sim.readAllStandardError().toStdString();
  const QString url = QString::fromLatin1(sim.readLine()).trimmed();
  ASSERT_TRUE(url.startsWith("rfc2217://127.0.0.1:")) << url.toStdString();
  const quint16 port = quint16(url.section(':', -1).toUInt());

  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(socket.waitForConnected(3000));
  socket.write(readParamsCommand());
  // The greeting comes first, then the paced reply with IAC bytes doubled.
  const QByteArray greeting = QByteArray::fromHex("fffd2cfffd00fffd03fffb00fffb03");
  QByteArray received, reply;
  while (reply.size() < 34 && socket.waitForReadyRead(2000)) {
    received += socket.readAll();
    if (!received.startsWith(greeting)) continue;
    reply = received.mid(greeting.size()).replace("\xFF\xFF", "\xFF");
  }
  ASSERT_TRUE(received.startsWith(greeting)) << received.toHex().toStdString();
  ASSERT_EQ(reply.size(), 34) << received.toHex().toStdString();
  EXPECT_TRUE(checkMatches(readParamsCommand(), reply));
  EXPECT_EQ(std::uint8_t(reply[7]), 0);  // the empty instrument has no process

  sim.kill();
  sim.waitForFinished(3000);
}

TEST(DalvoSimProgramTest, RefusesAnUnknownScenario) {
  application();
  QProcess sim;
  sim.start(DALVO_BINARY_DIR "/src/sim/main/dalvo-sim", {"--scenario", "nonsense"});
  ASSERT_TRUE(sim.waitForFinished(5000));
  EXPECT_EQ(sim.exitCode(), 2);
  EXPECT_TRUE(sim.readAllStandardError().contains("nonsense"));
}

}  // namespace
}  // namespace dalvo::sim
