// The simulator on its serial line: every command's reply bytes and check, the RTS-CTS loop,
// the instrument switched off, an unplugged adapter and line settings it cannot understand.
#include <gtest/gtest.h>

#include "sim/InstrumentScreen.h"
#include "sim/SimulatorLine.h"
#include "SimTestSupport.h"

namespace dalvo::sim {
namespace {

using namespace test;

class SimulatorLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    line_ = makeSimulatorLine("demo", clock_);
    ASSERT_EQ(line_->open(), OpenResult::Ok);
    ASSERT_TRUE(line_->applySettings(LineSettings{}));
  }
  Simulator& sim() { return *static_cast<SimulatorLine&>(*line_).simulator(); }

  VirtualClock clock_;
  std::unique_ptr<SerialLine> line_;
};

TEST_F(SimulatorLineTest, VersionReplyCarriesTheFirmwareDateAndACheckOverCommandAndPayload) {
  const QByteArray reply = transact(*line_, readVersionCommand(), 8);
  ASSERT_EQ(reply.size(), 8);
  EXPECT_EQ(reply.left(6), QByteArray("150619"));
  EXPECT_TRUE(checkMatches(readVersionCommand(), reply));
  EXPECT_EQ(line_->bytesAvailable(), 0);
}

TEST_F(SimulatorLineTest, ParamsReplyIsTheParameterBlockWithCheck) {
  const QByteArray reply = transact(*line_, readParamsCommand(), 34);
  ASSERT_EQ(reply.size(), 34);
  EXPECT_TRUE(checkMatches(readParamsCommand(), reply));
  const auto expected = sim().instrument().params().encode();
  EXPECT_EQ(reply.left(32), QByteArray(reinterpret_cast<const char*>(expected.data()), 32));
  EXPECT_EQ(std::uint8_t(reply[7]), 4);  // demo: three stopped processes and a recording
}

TEST_F(SimulatorLineTest, BlockReplyIsTheMemoryBlockWithCheckOverAllFourCommandBytes) {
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

}  // namespace
}  // namespace dalvo::sim
