// Screen reads and key presses against the simulated instrument: on the protocol directly and
// through the screen device's worker thread, with a virtual clock.
#include <gtest/gtest.h>

#include <QTest>

#include "device/line/SerialComm.h"
#include "device/protocol/Protocol.h"
#include "device/protocol/ProtocolFixture.h"
#include "device/screen/ProtocolScreenDevice.h"
#include "device/screen/ScreenLayout.h"
#include "device/screen/ScreenTransactions.h"
#include "device/status/DeviceStatus.h"
#include "sim/Scenarios.h"
#include "sim/SimulatorLine.h"
#include "support/QueuedSpy.h"
#include "support/ScopedLanguage.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// 15 june 2019 in the packed form: 15 + 192 + 9728 = 9935.
constexpr int kDemoFirmware = 15 + 6 * 32 + 19 * 512;
// Real milliseconds, because signals from the worker thread arrive in real time even when the
// device runs on a virtual clock. It is an upper limit; the waits end as soon as the signal is
// there.
constexpr int kSignalWaitMs = 10000;

// What the scenario's instrument shows after `keys`, drawn by a simulator of its own.
QByteArray expectedScreen(const char* scenario, std::initializer_list<std::uint8_t> keys) {
  // Starts at the same moment as the clock of the fixture, so anything on the screen that depends
  // on the time agrees. The instrument is separate, so drawing the expected image does not press
  // keys on the one under test.
  VirtualClock clock{45000.5};
  auto instrument = sim::makeScenario(scenario, clock);
  sim::InstrumentScreen screen(*instrument);
  for (std::uint8_t k : keys) screen.press(k);
  return screen.image();
}

class ScreenTransactionsTest : public ::testing::Test {
 protected:
  // Builds the chain from simulator to protocol but does not open the port. The tests do that
  // themselves with EnsurePortOpen, after switching the power off where they need to.
  void connectTo(const char* scenario) {
    simulator = sim::makeSimulator(scenario, clock);
    comm.emplace(clock, [this](const QString& name, Clock&) -> std::unique_ptr<SerialLine> {
      return std::make_unique<sim::SimulatorLine>(simulator, name);
    });
    ApplyInstrumentPortSettings(*comm);
    comm->SetDeviceName("sim");
    protocol.emplace(*comm, clock, observer);
  }
  VirtualClock clock{45000.5};
  std::shared_ptr<sim::Simulator> simulator;
  std::optional<SerialComm> comm;
  RecordingStatusSink status;
  RecordingProtocolObserver observer{clock, status};
  std::optional<DeviceProtocol> protocol;
};

}  // namespace

TEST_F(ScreenTransactionsTest, KeyWaitsForTheInstrumentThenTheReadShowsItsEffect) {
  const ScopedLanguage russian(LangRussian);
  connectTo("demo");
  ASSERT_TRUE(protocol->EnsurePortOpen());
  ASSERT_TRUE(protocol->ReadVersionNow());
  EXPECT_EQ(protocol->PackedFirmwareDate(), kDemoFirmware);
  EXPECT_TRUE(FirmwareHasKeypad(protocol->PackedFirmwareDate()));

  const qint64 before = clock.elapsedMs();
  EXPECT_TRUE(PressScreenKey(*protocol, sim::Key::Menu));
  // After the echo the call waits out KeySettleMs, so a screen read that follows shows the effect
  // of the key. The clock is virtual, so the test itself does not wait that long.
  EXPECT_GE(clock.elapsedMs() - before, KeySettleMs);
  EXPECT_EQ(simulator->served().keys, 1);

  // Leaves a version command sent and its reply not yet taken. The screen read must neither mix
  // that reply into the image nor leave the step counter where it was.
  protocol->ReadVersionStep();  // a polled step left pending
  ASSERT_GT(protocol->StepCounter(), 0);
  const std::optional<QByteArray> image = ReadScreenImage(*protocol);
  ASSERT_TRUE(image);
  EXPECT_EQ(*image, expectedScreen("demo", {sim::Key::Menu}));
  // What ends every read: the time of the read in the link text, the step counter reset.
  EXPECT_TRUE(observer.linkText.startsWith(QString::fromUtf8("Последнее чтение - "))) << observer.linkText.toStdString();
  EXPECT_EQ(protocol->StepCounter(), 0);
}

TEST_F(ScreenTransactionsTest, FirmwareWithoutKeypadIgnoresKeysButShowsItsScreen) {
  connectTo("wrap");
  ASSERT_TRUE(protocol->EnsurePortOpen());
  ASSERT_TRUE(protocol->ReadVersionNow());
  EXPECT_FALSE(FirmwareHasKeypad(protocol->PackedFirmwareDate()));
  EXPECT_FALSE(PressScreenKey(*protocol, sim::Key::Menu));
  const std::optional<QByteArray> image = ReadScreenImage(*protocol);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), ScreenImageSize);
}

TEST_F(ScreenTransactionsTest, SilentInstrumentGivesNoVersionAndNoScreen) {
  connectTo("demo");
  simulator->setPowered(false);
  // Opening succeeds with the power off, because the port belongs to the adapter. The silence
  // shows only when the version is read, and the packed date then stays 0.
  ASSERT_TRUE(protocol->EnsurePortOpen());
  EXPECT_FALSE(protocol->ReadVersionNow());
  EXPECT_EQ(protocol->PackedFirmwareDate(), 0);
  EXPECT_EQ(protocol->StepCounter(), 0);
  EXPECT_FALSE(ReadScreenImage(*protocol));
  EXPECT_EQ(protocol->Activity(), LinkActivity::Failed);
}

TEST(ProtocolScreenDevice, OpensReadsTheVersionAndAnswersKeysInOrderFromItsThread) {
  VirtualClock clock{45000.5};
  ProtocolScreenDevice device("sim:demo", clock);
  QueuedSpy ready(&device, &ScreenDevice::portReady);
  QueuedSpy status(&device, &ProtocolScreenDevice::statusReported);
  QList<QString> order;
  QByteArray image;
  // The receiver lives in the test's thread while the device emits from its worker. Both lambdas
  // therefore run here during the waits, and the list and the image need no lock.
  QObject receiver;  // results arrive queued in this thread
  QObject::connect(&device, &ScreenDevice::keyPressed, &receiver, [&](int code, bool ok) {
    order << QStringLiteral("key %1 %2").arg(code).arg(ok);
  });
  QObject::connect(&device, &ScreenDevice::screenRead, &receiver, [&](bool ok, const QByteArray& bytes) {
    order << QStringLiteral("screen %1").arg(ok);
    image = bytes;
  });

  device.requestOpen();
  ASSERT_TRUE(ready.waitForCount(1, kSignalWaitMs));
  EXPECT_TRUE(ready.at(0).at(0).toBool());
  // Read only after portReady, since the version is fetched by the worker as part of opening.
  EXPECT_EQ(device.packedFirmwareDate(), kDemoFirmware);
  ASSERT_GE(status.count(), 1);
  const DeviceStatus version = status.last().at(0).value<DeviceStatus>();
  EXPECT_EQ(version.message, StatusMessage::FirmwareVersion);
  EXPECT_EQ(version.firmware.year, 19);

  device.requestKey(sim::Key::Menu);
  device.requestScreen();
  // Two requests give three signals: a key press is answered by its own result and a screen read,
  // and then comes the screen that was asked for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, kSignalWaitMs));
  EXPECT_EQ(order, (QList<QString>{"key 77 1", "screen 1", "screen 1"}));
  EXPECT_EQ(image, expectedScreen("demo", {sim::Key::Menu}));
}

TEST(ProtocolScreenDevice, PortThatCannotBeOpenedIsReportedAndReadsFail) {
  VirtualClock clock;
  {
    ProtocolScreenDevice device("sim:no-such-scenario", clock);
    QueuedSpy ready(&device, &ScreenDevice::portReady);
    QueuedSpy status(&device, &ProtocolScreenDevice::statusReported);
    QueuedSpy read(&device, &ScreenDevice::screenRead);
    device.requestOpen();
    // Queued without waiting for the opening to fail. Requests are answered in order, so once the
    // read's result is here, portReady must have arrived too. A failed read still gives its
    // signal, with false and no bytes.
    device.requestScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.count() == 1; }, kSignalWaitMs));
    ASSERT_EQ(ready.count(), 1);
    EXPECT_FALSE(ready.at(0).at(0).toBool());
    EXPECT_EQ(status.at(0).at(0).value<DeviceStatus>().message, StatusMessage::PortMissing);
    EXPECT_FALSE(read.at(0).at(0).toBool());
    EXPECT_TRUE(read.at(0).at(1).toByteArray().isEmpty());
  }
}

TEST(ProtocolScreenDevice, DestroyedWithRequestsQueuedSkipsThemAndClosesThePort) {
  // Real time is needed here. With a virtual clock the 20 ms latency would pass at once, and the
  // worker could serve many keys before the device is destroyed.
  SystemClock clock;
  sim::SimulatorOptions options;
  options.replyLatencyMs = 20;
  std::shared_ptr<sim::Simulator> simulator = sim::makeSimulator("demo", clock, options);
  // The factory shares ownership of the simulator with the test, so its counters can still be read
  // when the device is gone.
  auto device = std::make_unique<ProtocolScreenDevice>("sim", clock, [simulator](const QString& name, Clock&) {
    return std::unique_ptr<SerialLine>(std::make_unique<sim::SimulatorLine>(simulator, name));
  });
  QueuedSpy ready(device.get(), &ScreenDevice::portReady);
  device->requestOpen();
  ASSERT_TRUE(ready.waitForCount(1, kSignalWaitMs));
  // Serving all 50 would take at least a second at 20 ms each. Destroying the device right away
  // must therefore find most of them still queued.
  for (int i = 0; i < 50; ++i) device->requestKey(sim::Key::Down);
  device.reset();
  // At most the request under way when the device went was served; the port is closed.
  EXPECT_LE(simulator->served().keys, 1);
  // A second line to the same simulator; that it opens shows the device released the port when it
  // was destroyed.
  sim::SimulatorLine probe(simulator, "sim");
  EXPECT_EQ(probe.open(), OpenResult::Ok);
}
