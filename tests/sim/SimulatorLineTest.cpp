// The simulator on its serial line: every command's reply bytes and check, the RTS-CTS loop,
// the instrument switched off, an unplugged adapter and line settings it cannot understand.
#include <gtest/gtest.h>

#include "sim/InstrumentScreen.h"
#include "sim/SimulatorLine.h"
#include "SimTestSupport.h"

namespace dalvo::sim {
namespace {

using namespace test;

// Both ends of one simulator are driven here: command bytes go in through the serial line, while
// sim() reaches the instrument behind it to switch conditions or to fetch the expected contents.
// SetUp gives a fixture test an open "demo" line with default settings. transact then sends a
// command and gathers the reply until it is long enough or the line has been quiet for the stall
// time, so an empty array means that the command went unanswered. Tests of another scenario or of
// a failing open build their own clock and line from the factory.
class SimulatorLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    line_ = makeSimulatorLine("demo", clock_);
    ASSERT_EQ(line_->open(), OpenResult::Ok);
    ASSERT_TRUE(line_->applySettings(LineSettings{}));
  }
  // The cast is unchecked and holds only because line_ comes from makeSimulatorLine; a line of
  // another kind put in line_ would make this undefined.
  Simulator& sim() { return *static_cast<SimulatorLine&>(*line_).simulator(); }

  // Declared before line_ so that it is destroyed after the line that was built on it.
  VirtualClock clock_;
  std::unique_ptr<SerialLine> line_;
};

TEST_F(SimulatorLineTest, VersionReplyCarriesTheFirmwareDateAndACheckOverCommandAndPayload) {
  const QByteArray reply = transact(*line_, readVersionCommand(), 8);
  ASSERT_EQ(reply.size(), 8);
  EXPECT_EQ(reply.left(6), QByteArray("150619"));
  EXPECT_TRUE(checkMatches(readVersionCommand(), reply));
  // transact stops reading at 8 bytes (six date digits and a two-byte check), so surplus bytes
  // would show only here.
  EXPECT_EQ(line_->bytesAvailable(), 0);
}

TEST_F(SimulatorLineTest, ParamsReplyIsTheParameterBlockWithCheck) {
  const QByteArray reply = transact(*line_, readParamsCommand(), 34);
  ASSERT_EQ(reply.size(), 34);
  EXPECT_TRUE(checkMatches(readParamsCommand(), reply));
  // The expected bytes are encoded from the live instrument, so the test follows changes to the
  // demo data; only the count in byte 7 is pinned.
  const auto expected = sim().instrument().params().encode();
  EXPECT_EQ(reply.left(32), QByteArray(reinterpret_cast<const char*>(expected.data()), 32));
  EXPECT_EQ(std::uint8_t(reply[7]), 4);  // demo: three stopped processes and a recording
}

TEST_F(SimulatorLineTest, PatchedParameterBlockIsSentWithAValidCheck) {
  // The check has to be computed after the patch is applied: one taken from the unpatched block,
  // with 4 in byte 7, would not cover the 101 that is sent.
  sim().instrument().setParamsPatch([](ParamsRecord& p) { p.processCount = 101; });
  const QByteArray reply = transact(*line_, readParamsCommand(), 34);
  EXPECT_EQ(std::uint8_t(reply[7]), 101);
  EXPECT_TRUE(checkMatches(readParamsCommand(), reply));
  sim().instrument().setParamsPatch({});
  EXPECT_EQ(std::uint8_t(transact(*line_, readParamsCommand(), 34)[7]), 4);
}

TEST_F(SimulatorLineTest, BlockReplyIsTheMemoryBlockWithCheckOverAllFourCommandBytes) {
  // Block numbers travel low byte first: 300 is 0x012C and goes out as 03 FC 2C 01. The values 0,
  // 1 and 101 leave the high byte zero, so 300 and 4095 are the ones that show it is used.
  for (int block : {0, 1, 101, 300, 4095}) {
    const QByteArray reply = transact(*line_, readBlockCommand(block), 258);
    ASSERT_EQ(reply.size(), 258) << block;
    EXPECT_TRUE(checkMatches(readBlockCommand(block), reply)) << block;
    const Block& expected = sim().instrument().block(block);
    EXPECT_EQ(reply.left(256), QByteArray(reinterpret_cast<const char*>(expected.data()), 256)) << block;
  }
  // Beyond the memory: erased flash, still a well-formed reply.
  const QByteArray beyond = transact(*line_, readBlockCommand(0x1234), 258);
  ASSERT_EQ(beyond.size(), 258);
  EXPECT_EQ(beyond.left(256), QByteArray(256, char(0xFF)));
  EXPECT_TRUE(checkMatches(readBlockCommand(0x1234), beyond));
}

TEST_F(SimulatorLineTest, ScreenReplyIsTheImageWithACheckOverThePayloadOnly) {
  const QByteArray reply = transact(*line_, readScreenCommand(), 1026);
  ASSERT_EQ(reply.size(), 1026);
  EXPECT_TRUE(checkMatches({}, reply));
  EXPECT_EQ(reply.left(1024), sim().screen().image());
}

TEST_F(SimulatorLineTest, ScreenCommandWithAWrongCheckIsIgnored) {
  QByteArray command = readScreenCommand();
  // Byte 3 is the high half of the check, and one flipped bit is enough to make it wrong. The
  // served counter then confirms that the silence was a refusal and not a reply lost on the way.
  command[3] = char(command[3] ^ 0x01);
  EXPECT_EQ(transact(*line_, command, 1026), QByteArray());
  EXPECT_EQ(sim().served().screens, 0);
}

TEST_F(SimulatorLineTest, KeyPressIsEchoedAndChangesTheScreen) {
  const QByteArray before = transact(*line_, readScreenCommand(), 1026);
  // The echo is the command's first byte and the key, with neither complement nor check, hence a
  // length of 2.
  EXPECT_EQ(transact(*line_, pressKeyCommand(Key::Menu), 2), bytes({0x09, Key::Menu}));
  EXPECT_EQ(sim().screen().page(), ScreenPage::Menu);
  const QByteArray after = transact(*line_, readScreenCommand(), 1026);
  EXPECT_NE(after.left(1024), before.left(1024));
  EXPECT_TRUE(checkMatches({}, after));
}

TEST_F(SimulatorLineTest, KeyPressWithABrokenComplementIsIgnored) {
  // The key stands where its complement belongs. No byte equals its own complement, so this is
  // invalid whatever value Key::Menu has.
  EXPECT_EQ(transact(*line_, bytes({0x09, 0xF6, Key::Menu, Key::Menu}), 2), QByteArray());
  EXPECT_EQ(sim().screen().page(), ScreenPage::Values);
}

TEST(SimulatorLineOldFirmwareTest, FirmwareWithoutKeypadStaysSilentOnKeyPresses) {
  VirtualClock clock;
  auto line = makeSimulatorLine("wrap", clock);
  ASSERT_EQ(line->open(), OpenResult::Ok);
  EXPECT_EQ(transact(*line, readVersionCommand(), 8).left(6), QByteArray("120211"));
  EXPECT_EQ(transact(*line, pressKeyCommand(Key::Menu), 2), QByteArray());
  // Coming after the ignored key press, this also shows that those four bytes do not spoil the
  // next command.
  EXPECT_EQ(transact(*line, readScreenCommand(), 1026).size(), 1026);  // the screen is still readable
}

TEST_F(SimulatorLineTest, BytesThatStartNoCommandAreSkipped) {
  // FF and 00 start nothing, and neither 01 02 nor 02 01 is a command, so the reader must come
  // through to the closing 01 FE. The 01 that follows 02 has to be kept as a possible start, or
  // the version command would be lost with it.
  const QByteArray reply = transact(*line_, bytes({0xFF, 0x00, 0x01, 0x02, 0x01, 0xFE}), 8);
  EXPECT_EQ(reply.left(6), QByteArray("150619"));
  EXPECT_EQ(line_->bytesAvailable(), 0);
}

TEST_F(SimulatorLineTest, HalfSentCommandIsForgottenAfterAPause) {
  line_->write("\x03\xFC\x05", 3);
  // This wait does two jobs: it shows that three of the four bytes draw no reply, and it lets the
  // pause pass after which they are dropped.
  EXPECT_FALSE(line_->waitForInput(200));
  // Had the three bytes been kept, these two would complete a ReadBlock of block 0x0205.
  const QByteArray reply = transact(*line_, readParamsCommand(), 34);
  EXPECT_EQ(reply.size(), 34);
  EXPECT_TRUE(checkMatches(readParamsCommand(), reply));
  EXPECT_EQ(sim().served().blocks, 0);
}

TEST_F(SimulatorLineTest, RtsIsLoopedToCtsWhileTheInstrumentIsOn) {
  ModemLines lines;
  ASSERT_TRUE(line_->setRts(true));
  ASSERT_TRUE(line_->modemLines(lines));
  EXPECT_TRUE(lines.cts);
  line_->setRts(false);
  line_->modemLines(lines);
  EXPECT_FALSE(lines.cts);

  sim().setPowered(false);
  line_->setRts(true);
  line_->modemLines(lines);
  EXPECT_FALSE(lines.cts);
  EXPECT_EQ(transact(*line_, readVersionCommand(), 8), QByteArray());

  // RTS is not raised again here. It was set while the power was off, and CTS must follow that
  // remembered level as soon as the instrument is back.
  sim().setPowered(true);
  line_->modemLines(lines);
  EXPECT_TRUE(lines.cts);
  EXPECT_EQ(transact(*line_, readVersionCommand(), 8).size(), 8);
}

TEST_F(SimulatorLineTest, UnpluggedAdapterIsAClosedLine) {
  sim().setPresent(false);
  EXPECT_FALSE(line_->isOpen());
  EXPECT_EQ(line_->write("\x01\xFE", 2), -1);
  EXPECT_EQ(line_->bytesAvailable(), -1);
  EXPECT_FALSE(line_->waitForInput(10));
  line_->close();
  EXPECT_EQ(line_->open(), OpenResult::Missing);
  EXPECT_EQ(line_->failure().problem, LineProblem::Other);
  EXPECT_FALSE(line_->failure().detail.isEmpty());
  sim().setPresent(true);
  EXPECT_EQ(line_->open(), OpenResult::Ok);
  // No applySettings follows the second open, so the reopened line has to answer with the settings
  // it already has.
  EXPECT_EQ(transact(*line_, readVersionCommand(), 8).size(), 8);
}

TEST_F(SimulatorLineTest, ClosedLineRefusesEverything) {
  line_->close();
  char c;
  ModemLines lines;
  EXPECT_FALSE(line_->isOpen());
  // The calls that return a count give -1 on a closed line, which keeps it apart from an open line
  // with nothing queued, where the count is 0.
  EXPECT_EQ(line_->write("x", 1), -1);
  EXPECT_EQ(line_->read(&c, 1), -1);
  EXPECT_EQ(line_->bytesToWrite(), -1);
  EXPECT_FALSE(line_->setRts(true));
  EXPECT_FALSE(line_->modemLines(lines));
}

TEST_F(SimulatorLineTest, WrongLineSettingsReachTheInstrumentAsGarbage) {
  LineSettings slow;
  slow.baudRate = 9600;
  // The line itself accepts 9600; the mismatch shows only as silence from the instrument. The full
  // reply after the defaults return proves that the garbled bytes left nothing behind to disturb
  // the next command.
  ASSERT_TRUE(line_->applySettings(slow));
  EXPECT_EQ(transact(*line_, readVersionCommand(), 8), QByteArray());
  ASSERT_TRUE(line_->applySettings(LineSettings{}));
  EXPECT_EQ(transact(*line_, readVersionCommand(), 8).size(), 8);
}

TEST(SimulatorLineFactoryTest, UnknownScenarioGivesALineThatDoesNotOpen) {
  VirtualClock clock;
  auto line = makeSimulatorLine("nonsense", clock);
  // The factory does not return null for a name it does not know. The error waits until open(),
  // where the caller meets it as a missing port whose detail carries the name.
  ASSERT_TRUE(line);
  EXPECT_EQ(line->open(), OpenResult::Missing);
  EXPECT_TRUE(line->failure().detail.contains("nonsense"));
  EXPECT_FALSE(line->isOpen());
  // An empty name is the demo.
  auto demo = makeSimulatorLine("", clock);
  EXPECT_EQ(demo->open(), OpenResult::Ok);
  EXPECT_EQ(transact(*demo, readParamsCommand(), 34).size(), 34);
}

}  // namespace
}  // namespace dalvo::sim
