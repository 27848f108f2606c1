// The Qt SerialPort backend on real devices of this machine: a pseudo-terminal stands in for
// the adapter's far end; missing and busy devices are told apart.
#include "device/line/SerialComm.h"
#include "platform/Clock.h"
#include "platform/QtSerialLine.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace dalvo;

namespace {

// Opens the Qt backend on one end of a pseudo-terminal while the test plays the far end through
// the other, once through SerialComm and once with two QtSerialLine objects contending for one
// device. PseudoTerminal owns both descriptors until the test ends, and its path is the device
// name the program opens. If openpty fails, the path stays empty, so tests assert on it before
// opening. Bytes pass through the kernel in real time, so waits run against deadlines.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
    path_ = QString::fromLocal8Bit(name);
    // Non-blocking, so that receive() can look at its deadline between reads; a blocking read
    // would hang the test when nothing was sent.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  QString path() const { return path_; }
  void send(const QByteArray& bytes) { ASSERT_EQ(::write(master_, bytes.constData(), bytes.size()), bytes.size()); }
  // Gives back whatever came within three seconds, possibly fewer bytes than `count`, so a lost
  // byte fails the caller's comparison.
  QByteArray receive(int count) {
    QByteArray out;
    const QDeadlineTimer deadline(3000);
    while (out.size() < count && !deadline.hasExpired()) {
      char buffer[256];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) out.append(buffer, int(n));
      else usleep(1000);
    }
    return out;
  }

 private:
  int master_ = -1, slave_ = -1;
  QString path_;
};

TEST(QtSerialLine, MissingDeviceIsReportedWithoutRaising) {
  SystemClock clock;
  SerialComm comm(clock);
  comm.SetDeviceName("/dev/ttyDALVO-no-such-device");
  EXPECT_NO_THROW(comm.Open());
  EXPECT_FALSE(comm.Enabled());
  EXPECT_EQ(comm.LastOpenResult(), OpenResult::Missing);
  EXPECT_EQ(comm.LastOpenFailure(), (LineFailure{LineProblem::DeviceMissing, "/dev/ttyDALVO-no-such-device", {}}));
}

TEST(QtSerialLine, BytesTravelBothWaysThroughTheComponent) {
  PseudoTerminal pty;
  ASSERT_FALSE(pty.path().isEmpty());
  SystemClock clock;
  SerialComm comm(clock);
  ApplyInstrumentPortSettings(comm);
  comm.SetDeviceName(pty.path());
  comm.Open();
  ASSERT_TRUE(comm.Enabled()) << comm.LastOpenFailure().detail.toStdString();

  const QByteArray command = QByteArray::fromHex("03fc3412");
  ASSERT_EQ(comm.Write(command.constData(), 4), 4);
  EXPECT_EQ(pty.receive(4), command);

  QByteArray reply(258, '\0');
  // 258 bytes run through 0 to 255 and then 0 and 1, so control characters that a terminal might
  // translate or swallow are covered too.
  for (int i = 0; i < reply.size(); ++i) reply[i] = char(i);
  pty.send(reply);
  const QDeadlineTimer deadline(3000);
  while (comm.InQueCount() < reply.size() && !deadline.hasExpired()) comm.WaitForInput(50);
  ASSERT_EQ(comm.InQueCount(), reply.size());
  QByteArray back(reply.size(), '\0');
  EXPECT_EQ(comm.Read(back.data(), int(back.size())), reply.size());
  EXPECT_EQ(back, reply);

  pty.send("stale");
  while (comm.InQueCount() < 5 && !deadline.hasExpired()) comm.WaitForInput(50);
  // Purged only after all five bytes are in the queue; otherwise late ones could arrive after the
  // purge and spoil the zero count.
  comm.PurgeIn();
  EXPECT_EQ(comm.InQueCount(), 0);
}

TEST(QtSerialLine, DeviceHeldByAnotherOpenIsBusy) {
  PseudoTerminal pty;
  ASSERT_FALSE(pty.path().isEmpty());
  QtSerialLine first(pty.path());
  ASSERT_EQ(first.open(), OpenResult::Ok) << first.failure().detail.toStdString();
  QtSerialLine second(pty.path());
  EXPECT_EQ(second.open(), OpenResult::Busy);
  EXPECT_EQ(second.failure(), (LineFailure{LineProblem::DeviceBusy, pty.path(), {}}));
  // Closing the first line must release the device, and the refused second object must be able to
  // try again.
  first.close();
  EXPECT_EQ(second.open(), OpenResult::Ok);
}

}  // namespace
