// Every protocol transaction against the instrument simulator on a virtual clock, the port
// names that reach it, and fault injection: a damaged reply is rejected, never accepted.
#include "device/line/SerialComm.h"
#include "device/protocol/Protocol.h"
#include "device/protocol/ProtocolFixture.h"
#include "model/Language.h"
#include "sim/SimulatorLine.h"
#include "support/ScopedLanguage.h"

#include <gtest/gtest.h>

using namespace dalvo;
using namespace dalvo::test;

namespace {

QByteArray blockBytes(const sim::Block& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size())); }
// Copies from the raw buffer whatever ReceivePos says, so the result stays valid when a later read
// overwrites the buffer.
QByteArray received(DeviceProtocol& p, int offset, int size) {
  return QByteArray(reinterpret_cast<const char*>(p.Receive().Bytes.data()) + offset, size);
}

// Joins a real SerialComm and DeviceProtocol to a simulated instrument. The test holds the same
// simulator as the line, so it can switch it off, inject faults or compare its memory with what
// arrived. Derived fixtures choose another scenario or other options through the constructor.
class SimulatorTest : public ::testing::Test {
 protected:
  explicit SimulatorTest(const char* scenario = "demo", sim::SimulatorOptions options = {}) {
    simulator = sim::makeSimulator(scenario, clock, options);
    comm.emplace(clock, [this](const QString& name, Clock&) -> std::unique_ptr<SerialLine> {
      return std::make_unique<sim::SimulatorLine>(simulator, name);
    });
    ApplyInstrumentPortSettings(*comm);
    // The name has to be set before Open, which hands it to the line factory above.
    comm->SetDeviceName("sim");
    comm->Open();
    protocol.emplace(*comm, clock, observer);
  }

  sim::Instrument& instrument() { return simulator->instrument(); }
  bool readVersion() { return protocol->ReadVersionNow(); }

  // The order of the members matters. The observer is built from the clock and the status sink,
  // and the protocol refers to the port, the clock and the observer; being declared last, it is
  // destroyed first.
  VirtualClock clock{45000.5};
  std::shared_ptr<sim::Simulator> simulator;
  std::optional<SerialComm> comm;
  RecordingStatusSink status;
  RecordingProtocolObserver observer{clock, status};
  std::optional<DeviceProtocol> protocol;
};

TEST(SimulatorPortNames, PickTheScenarioAndRejectUnknownOnes) {
  VirtualClock clock;
  struct Case {
    const char* name;
    bool opens;
  };
  for (const Case c : {Case{"sim", true}, Case{"sim:wrap", true}, Case{"sim:empty", true}, Case{"sim:nonesuch", false}}) {
    // No line factory is passed, so the simulator is reached through the port name alone. An
    // unknown scenario is reported as a missing port with the name in the detail, not by an
    // exception.
    SerialComm comm(clock);
    comm.SetDeviceName(c.name);
    EXPECT_NO_THROW(comm.Open());
    EXPECT_EQ(comm.Enabled(), c.opens) << c.name;
    if (!c.opens) {
      EXPECT_EQ(comm.LastOpenResult(), OpenResult::Missing);
      EXPECT_TRUE(comm.LastOpenFailure().detail.contains("nonesuch"));
    }
  }
}

TEST_F(SimulatorTest, RtsIsLoopedToCtsOnlyWhileTheInstrumentIsOn) {
  comm->SetRTSState(true);
  EXPECT_TRUE(comm->GetModemState(1));
  comm->SetRTSState(false);
  EXPECT_FALSE(comm->GetModemState(1));
  simulator->setPowered(false);
  comm->SetRTSState(true);
  // RTS is on again, yet the input stays off. A caller can thus tell an adapter without a running
  // instrument from a live one.
  EXPECT_FALSE(comm->GetModemState(1));
}

TEST_F(SimulatorTest, VersionAndParametersAreReadAndAccepted) {
  const ScopedLanguage english(LangEnglish);
  ASSERT_TRUE(readVersion());
  EXPECT_EQ(status.lines(), QStringList{"Dalvo-2.5 version: 15 june 2019"});
  EXPECT_EQ(protocol->PackedFirmwareDate(), instrument().packedFirmwareDate());

  ASSERT_TRUE(protocol->ReadParamsNow());
  // Brings the instrument's memory up to the present clock before it is looked at directly.
  // Requests over the line do not need this: in the next test LivePoints grow without it.
  instrument().catchUp();
  const sim::ParamsRecord truth = instrument().params();
  const DeviceParams& p = protocol->Params();
  EXPECT_EQ(p.DirFirst, truth.layout.dirFirst);
  EXPECT_EQ(p.DirLast, truth.layout.dirLast);
  EXPECT_EQ(p.DataFirst, truth.layout.dataFirst);
  EXPECT_EQ(p.DataLast, truth.layout.dataLast);
  EXPECT_EQ(p.ProcessCount, truth.processCount);
  EXPECT_EQ(p.CurrentDir, truth.currentDir);
  EXPECT_EQ(p.LivePoints, truth.livePoints);
  EXPECT_EQ(protocol->State(), LinkState::Idle);
}

TEST_F(SimulatorTest, LivePointsGrowWithTheRecordingPeriod) {
  ASSERT_TRUE(protocol->ReadParamsNow());
  const int before = protocol->Params().LivePoints;
  // Three sampling periods end within 35 s. The five seconds beyond 30 keep the time spent on the
  // exchanges themselves from deciding whether the third sample counts.
  clock.advance(35 * 1000);  // the demo recording takes a sample every 10 s
  ASSERT_TRUE(protocol->ReadParamsNow());
  EXPECT_EQ(protocol->Params().LivePoints, before + 3);
}

TEST_F(SimulatorTest, DirectoryTypeAndDataBlocksMatchTheInstrumentsMemory) {
  // Follows the chain a reader has to follow: the parameters give the directory block, its header
  // gives the type block, and the data begins behind that one.
  ASSERT_TRUE(protocol->ReadParamsNow());
  const DeviceParams params = protocol->Params();
  // ReadBlock appends at ReceivePos while the decoders are given the start of the buffer, so the
  // position must go back to 0 before each block that is decoded.
  protocol->Receive().Reset();
  ASSERT_TRUE(protocol->ReadBlock(params.CurrentDir));
  const ProcessHeader header = DecodeProcessHeader(protocol->Receive().Bytes.data());
  const sim::ProcessTruth* recording = instrument().recording();
  ASSERT_NE(recording, nullptr);
  EXPECT_EQ(header.ProcessId, recording->id);
  // During a recording the header carries this fixed value in place of a count. The number of
  // points so far comes from LivePoints in the parameters.
  EXPECT_EQ(header.PointCount, RecordingPointCount);
  EXPECT_EQ(header.ValuesPerSample, recording->valuesPerSample());
  EXPECT_EQ(header.AdapterIds[0], recording->adapters[0].id);

  protocol->Receive().Reset();
  ASSERT_TRUE(protocol->ReadBlock(header.TypeBlock));
  const TypeTable types = DecodeTypeTable(protocol->Receive().Bytes.data());
  for (size_t i = 0; i < recording->adapters.size(); ++i)
    for (size_t j = 0; j < recording->adapters[i].sensors.size(); ++j)
      EXPECT_EQ(types.Codes[i][j], recording->adapters[i].sensors[j]) << i << "," << j;

  // The first data blocks, appended one after another as the acquisition reads them.
  protocol->Receive().Reset();
  // The following block is computed from the bounds of the data area and not by adding one, so the
  // caller must have read the parameters first.
  const int first = NextBlock(header.TypeBlock, params.DataFirst, params.DataLast);
  const int second = NextBlock(first, params.DataFirst, params.DataLast);
  ASSERT_TRUE(protocol->ReadBlock(first));
  ASSERT_TRUE(protocol->ReadBlock(second));
  instrument().catchUp();
  EXPECT_EQ(received(*protocol, 0, 256), blockBytes(instrument().block(first)));
  EXPECT_EQ(received(*protocol, 256, 256), blockBytes(instrument().block(second)));
  // Header, types and two data blocks make four. ReadParamsNow reports no progress.
  EXPECT_EQ(observer.progress, 4);
}

TEST_F(SimulatorTest, FlashBlocksMatchTheInstrumentsMemory) {
  for (int block : {0, 1, 101, 4095}) {
    protocol->Receive().Reset();
    ASSERT_TRUE(protocol->ReadFlashBlock(block)) << block;
    instrument().catchUp();
    EXPECT_EQ(received(*protocol, 0, 256), blockBytes(instrument().block(block))) << block;
  }
}

TEST_F(SimulatorTest, ScreenImageAndKeyPresses) {
  ASSERT_TRUE(protocol->ReadScreen());
  EXPECT_EQ(received(*protocol, 0, ScreenImageSize), simulator->screen().image());
  // Kept for the comparison at the end. Without it the test would also pass if the key had changed
  // nothing and both images were the same.
  const QByteArray valuesPage = received(*protocol, 0, ScreenImageSize);

  ASSERT_TRUE(protocol->PressKey(sim::Key::Menu));
  EXPECT_EQ(simulator->screen().page(), sim::ScreenPage::Menu);
  ASSERT_TRUE(protocol->ReadScreen());
  EXPECT_EQ(received(*protocol, 0, ScreenImageSize), simulator->screen().image());
  EXPECT_NE(received(*protocol, 0, ScreenImageSize), valuesPage);
}

class OldFirmwareTest : public SimulatorTest {
 protected:
  // The instrument of this scenario has firmware without a keypad. It sends no echo, so PressKey
  // ends by the stall limit.
  OldFirmwareTest() : SimulatorTest("wrap") {}
};

TEST_F(OldFirmwareTest, InstrumentWithoutKeypadLeavesAKeyPressUnanswered) {
  EXPECT_FALSE(protocol->PressKey(sim::Key::Menu));
  EXPECT_EQ(protocol->Activity(), LinkActivity::Failed);
}

TEST_F(SimulatorTest, PoweredOffInstrumentGivesNoVersionAndAsksToCheckTheConnection) {
  const ScopedLanguage english(LangEnglish);
  simulator->setPowered(false);
  EXPECT_FALSE(readVersion());
  EXPECT_EQ(status.lines(), QStringList{"Check Connection"});
}

TEST_F(SimulatorTest, UnpluggedAdapterIsReportedAsAMissingPort) {
  const ScopedLanguage english(LangEnglish);
  simulator->setPresent(false);
  // The port is still open when the adapter disappears, so the first read fails on an open port.
  // Only the second tries to open it again and finds it missing. Once the adapter is back, the
  // next read reopens the port without help.
  EXPECT_FALSE(protocol->ReadBlock(1));
  protocol->Receive().Reset();
  EXPECT_FALSE(protocol->ReadBlock(1));
  EXPECT_TRUE(protocol->NoLink());
  EXPECT_TRUE(status.lines().contains("The selected COM-port does not exist"));
  simulator->setPresent(true);
  EXPECT_TRUE(protocol->ReadBlock(1));
  EXPECT_FALSE(protocol->NoLink());
}

// ---- fault injection ----

TEST_F(SimulatorTest, EveryKindOfDamagedReplyIsRejected) {
  // Read before any fault is forced, since the loop needs a valid directory block to ask for.
  ASSERT_TRUE(protocol->ReadParamsNow());
  const DeviceParams good = protocol->Params();
  for (sim::FaultKind kind : {sim::FaultKind::Drop, sim::FaultKind::Corrupt, sim::FaultKind::Truncate}) {
    const int k = int(kind);
    // A forced fault hits a single reply, so it is set again before each request. Dropped and
    // truncated replies end by the stall limit, corrupted ones by the check.
    simulator->faults().forceNext(kind);
    protocol->Receive().Reset();
    EXPECT_FALSE(protocol->ReadBlock(good.CurrentDir)) << k;
    EXPECT_EQ(protocol->Receive().ReceivePos, 0) << k;

    simulator->faults().forceNext(kind);
    EXPECT_FALSE(readVersion()) << k;

    simulator->faults().forceNext(kind);
    EXPECT_FALSE(protocol->ReadParamsNow()) << k;

    simulator->faults().forceNext(kind);
    EXPECT_FALSE(protocol->ReadScreen()) << k;

    simulator->faults().forceNext(kind);
    // The key reply has no check, so a corrupted one is caught only because the echo no longer
    // matches.
    EXPECT_FALSE(protocol->PressKey(sim::Key::Down)) << k;
  }
  // A late reply that still comes within the stall limit is fine.
  simulator->faults().forceNext(sim::FaultKind::Delay, 600);
  protocol->Receive().Reset();
  EXPECT_TRUE(protocol->ReadBlock(good.CurrentDir));
}

class NoisyLineTest : public SimulatorTest {
 protected:
  static sim::SimulatorOptions noisy() {
    sim::SimulatorOptions o;
    // About three replies in ten are disturbed. The fixed seed makes each run meet the same
    // faults, so a failure can be repeated.
    o.faults.rate = 0.3;
    o.faults.seed = 2024;
    return o;
  }
  NoisyLineTest() : SimulatorTest("wrap", noisy()) {}
};

TEST_F(NoisyLineTest, AcceptedBlocksAreAlwaysTheInstrumentsBytes) {
  int accepted = 0, rejected = 0;
  for (int block = 0; block < 300; ++block) {
    protocol->Receive().Reset();
    if (protocol->ReadBlock(block)) {
      ++accepted;
      // The core of the test: a reply may be refused, but once accepted it must equal the
      // instrument's block byte for byte.
      ASSERT_EQ(received(*protocol, 0, 256), blockBytes(instrument().block(block))) << block;
    } else {
      ++rejected;
    }
  }
  const sim::FaultCounts faults = simulator->faults().counts();
  EXPECT_GT(rejected, 0);
  // With about 90 of 300 replies disturbed, some 210 remain good, so 150 holds even if every
  // delayed reply came too late. Together the two limits keep the test from passing with nothing
  // rejected or hardly anything compared.
  EXPECT_GT(accepted, 150);
  // Every dropped, damaged or cut reply is refused; a late one only when it came too late.
  EXPECT_GE(rejected, faults.dropped + faults.corrupted + faults.truncated);
  EXPECT_LE(rejected, faults.dropped + faults.corrupted + faults.truncated + faults.delayed);
}

}  // namespace
