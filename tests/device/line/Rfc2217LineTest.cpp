// The RFC 2217 backend against a real device server (python3-serial's PortManager over its
// loop:// port, whose CTS follows RTS), through the port component as the program uses it.
#include "device/line/SerialComm.h"
#include "platform/Clock.h"
#include "platform/Rfc2217Line.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>

using namespace dalvo;

namespace {

// Runs a loopback device server as a Python child process and drives it through SerialComm, so
// what the port writes comes back as its input. The server prints its port number as its first
// output line, and the fixture builds the device name from that number and opens the port before
// each test body. Replies cross a socket, so tests poll against real deadlines before they judge
// the queue.
class Rfc2217Server {
 public:
  Rfc2217Server() {
    process_.setProgram("/usr/bin/python3");
    process_.setArguments({QStringLiteral(DALVO_SOURCE_DIR "/tests/device/line/rfc2217_loop_server.py")});
    process_.start();
    if (!process_.waitForStarted(5000)) return;
    const QDeadlineTimer deadline(10000);
    while (!process_.canReadLine() && !deadline.hasExpired()) process_.waitForReadyRead(100);
    // With no line in time, or one that is not a number, toInt() gives 0, which SetUp() takes as a
    // server that did not start.
    port_ = process_.readLine().trimmed().toInt();
  }
  ~Rfc2217Server() { stop(); }
  // Runs twice when a test stops the server itself, since the destructor calls it again; killing
  // an ended QProcess does nothing.
  void stop() {
    process_.kill();
    process_.waitForFinished(5000);
  }
  int port() const { return port_; }
  QString url() const { return QStringLiteral("rfc2217://127.0.0.1:%1").arg(port_); }

 private:
  QProcess process_;
  int port_ = 0;
};

// Waits (really: this is a network peer) until `count` bytes are in the input queue.
bool awaitInput(SerialComm& comm, int count) {
  const QDeadlineTimer deadline(5000);
  while (comm.InQueCount() < count && !deadline.hasExpired()) comm.WaitForInput(50);
  // Asked again because the loop also ends when the deadline passes.
  return comm.InQueCount() >= count;
}

class Rfc2217Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(server.port(), 0) << "the RFC 2217 test server did not start (python3-serial missing?)";
    ApplyInstrumentPortSettings(comm);
    comm.SetDeviceName(server.url());
    comm.Open();
    ASSERT_TRUE(comm.Enabled()) << comm.LastOpenFailure().detail.toStdString();
  }

  // Destroyed in reverse order: the port goes first, while the server still runs and the clock it
  // was given still exists.
  SystemClock clock;
  Rfc2217Server server;
  SerialComm comm{clock};
};

TEST_F(Rfc2217Test, BytesComeBackUnchangedIncludingTelnetCommandBytes) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(char(i));
  // Telnet doubles a data byte FF on the wire, and the receiver must halve it again. The 256 + 5 +
  // 7 = 268 bytes must come back as 268, with FF FA and FF F0 taken as data, not as the bounds of
  // a subnegotiation.
  all += QByteArray(5, char(0xFF)) + QByteArray::fromHex("fffaff2cf0fff0");  // IAC runs, SB/SE
  ASSERT_EQ(comm.Write(all.constData(), int(all.size())), all.size());
  ASSERT_TRUE(awaitInput(comm, int(all.size())));
  QByteArray back(all.size(), '\0');
  EXPECT_EQ(comm.Read(back.data(), int(back.size())), all.size());
  EXPECT_EQ(back, all);
  EXPECT_EQ(comm.InQueCount(), 0);
}

TEST_F(Rfc2217Test, RtsReachesCtsAndDtrReachesDsr) {
  // The last round leaves DTR on, which the wait for DSR below depends on.
  for (bool on : {true, false, true}) {
    comm.SetRTSState(on);
    EXPECT_EQ(comm.GetModemState(1), on);  // at once: the change waits for a fresh modem state
    comm.SetDTRState(on);
  }
  const QDeadlineTimer deadline(2000);
  while (!comm.GetModemState(2) && !deadline.hasExpired()) comm.WaitForInput(20);
  EXPECT_TRUE(comm.GetModemState(2));
}

TEST_F(Rfc2217Test, LineSettingsAreNegotiated) {
  // A refused setting raises, so no exception means it was accepted. The bytes written afterwards
  // show that the link still carries data.
  EXPECT_NO_THROW(comm.SetBaudRate(br9600));
  EXPECT_NO_THROW(comm.SetDataBits(da7));
  EXPECT_NO_THROW(comm.SetParity(paEven));
  EXPECT_NO_THROW(comm.SetStopBits(sb20));
  ASSERT_EQ(comm.Write("ok", 2), 2);
  EXPECT_TRUE(awaitInput(comm, 2));
}

TEST_F(Rfc2217Test, PurgeInDropsWhatHasArrived) {
  ASSERT_EQ(comm.Write("stale", 5), 5);
  ASSERT_TRUE(awaitInput(comm, 5));
  comm.PurgeIn();
  EXPECT_EQ(comm.InQueCount(), 0);
}

TEST_F(Rfc2217Test, ClosedServerIsAClosedPortNotAHang) {
  server.stop();
  const QDeadlineTimer deadline(3000);
  int written = 1;
  // Writes may still succeed for a moment after the server dies, so single bytes are sent until
  // one fails.
  while (written > 0 && !deadline.hasExpired()) {
    written = comm.Write("x", 1);
    comm.WaitForInput(20);
  }
  EXPECT_EQ(written, 0);  // an I/O failure of an open port, which makes the protocol drop the link
  EXPECT_EQ(comm.InQueCount(), 0);
  EXPECT_FALSE(comm.WaitForInput(1000) && comm.InQueCount() > 0);

  // Close comes first because opening a port that still counts as open raises; the new attempt
  // then finds no server.
  comm.Close();
  comm.Open();
  EXPECT_FALSE(comm.Enabled());
  EXPECT_EQ(comm.LastOpenResult(), OpenResult::Missing);
}

TEST(Rfc2217Address, WithoutHostOrPortTheDeviceIsMissing) {
  // Both parts are missing, then only the port, then only the host.
  for (const char* url : {"rfc2217://", "rfc2217://localhost", "rfc2217://:4000"}) {
    Rfc2217Line line(url);
    EXPECT_EQ(line.open(), OpenResult::Missing) << url;
    EXPECT_EQ(line.failure(), (LineFailure{LineProblem::BadServerAddress, url, {}}));
  }
}

}  // namespace
