// The device protocol against a scripted instrument: checks, command bytes, acceptance rules,
// time-outs on the virtual clock, the link indicator and the port-failure paths.
#include "device/protocol/DeviceBlocks.h"
#include "device/protocol/ProtocolFixture.h"
#include "model/Language.h"
#include "support/ScopedLanguage.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Feeds three known bytes right after Reset and pins the resulting value to a constant, so a
// change to the start value or to the stepping shows here before it shows as rejected replies in
// the protocol tests.
TEST(CheckRegisterTest, ThreeBytesFromTheStartValue) {
  CheckRegister reg;
  reg.Reset();
  reg.Feed(reinterpret_cast<const quint8*>("abc"), 3);
  EXPECT_EQ(reg.Value(), 0xDF95);
}

// ---- version ----

struct VersionCase {
  // Two digits each for day, month and year: "050319" is 5 march 2019. The rejected cases hold
  // month 00, month 13 and a letter in the month's place.
  const char* digits;
  int lang;
  const char* text;  // nullptr: rejected
};

class VersionStep : public ProtocolTest, public ::testing::WithParamInterface<VersionCase> {};

// The reply is six digits followed by a two-byte check. Accepted digits move the state on to
// ReadParams. Digits that make no date leave the state at ReadVersion and the firmware empty, even
// though the check itself is right.
TEST_P(VersionStep, ShowsTheVersionOrRejectsTheReply) {
  const VersionCase c = GetParam();
  const ScopedLanguage language(c.lang);
  // The first argument matches the length of the command being answered: two bytes for version and
  // parameters, four for block, screen and key commands.
  answer(2, [&](const QByteArray& cmd) { return checkedReply(cmd, QByteArray(c.digits)); });
  runPolled(&DeviceProtocol::ReadVersionStep);
  // The second byte is the complement of the first, as in the other commands: 0x01 + 0xFE = 0xFF.
  // Only the first two bytes are compared, so the test does not depend on how often the command
  // went out.
  EXPECT_EQ(line->written.left(2), bytes({0x01, 0xFE}));
  EXPECT_EQ(protocol.StepCounter(), 0);
  if (c.text) {
    EXPECT_EQ(status.lines(), QStringList{QString::fromUtf8(c.text)});
    EXPECT_EQ(protocol.State(), LinkState::ReadParams);
    EXPECT_EQ(protocol.Activity(), LinkActivity::Quiet);
  } else {
    EXPECT_TRUE(status.lines().isEmpty());
    EXPECT_EQ(protocol.State(), LinkState::ReadVersion);
    EXPECT_EQ(protocol.Activity(), LinkActivity::Failed);
    EXPECT_FALSE(protocol.Firmware().has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Digits, VersionStep,
                         ::testing::Values(VersionCase{"050319", LangEnglish, "Dalvo-2.5 version: 5 march 2019"},
                                           VersionCase{"100319", LangEnglish, "Dalvo-2.5 version: 10 march 2019"},
                                           VersionCase{"311224", LangRussian, "Версия Далво-2.5: 31 декабря 2024"},
                                           VersionCase{"050019", LangEnglish, nullptr},
                                           VersionCase{"051319", LangEnglish, nullptr},
                                           VersionCase{"05A319", LangEnglish, nullptr}));

TEST_F(ProtocolTest, VersionKeepsThePackedFirmwareDate) {
  answer(2, [](const QByteArray& cmd) { return checkedReply(cmd, "050319"); });
  runPolled(&DeviceProtocol::ReadVersionStep);
  // The day takes the low five bits, the month starts at bit 5 and the two-digit year at bit 9, so
  // 5 march 2019 packs to 5 + 96 + 9728 = 9829.
  EXPECT_EQ(protocol.PackedFirmwareDate(), 5 + 3 * 32 + 19 * 512);
}

TEST_F(ProtocolTest, VersionWithAWrongCheckIsRejectedAndSentAgainNextStep) {
  answer(2, [](const QByteArray& cmd) {
    QByteArray reply = checkedReply(cmd, "050319");
    // Digits fill indices 0 to 5 and the check 6 and 7, so this damages the check alone and leaves
    // valid digits behind it.
    reply[7] = char(reply[7] ^ 1);
    return reply;
  });
  runPolled(&DeviceProtocol::ReadVersionStep);
  EXPECT_EQ(protocol.State(), LinkState::ReadVersion);
  EXPECT_EQ(protocol.Activity(), LinkActivity::Failed);
  // The rejection reset the step counter but kept the state, so one more step starts a new
  // exchange. The line accumulates what is written, hence the command appears twice.
  protocol.ReadVersionStep();
  EXPECT_EQ(line->written, bytes({0x01, 0xFE, 0x01, 0xFE}));
}

TEST_F(ProtocolTest, SilentInstrumentAsksToCheckTheConnectionAfterOneSecond) {
  const ScopedLanguage language(LangEnglish);
  // The first step sends the command without waiting for the reply. The time is taken after it, so
  // the silence is measured from the end of that step and must exceed ReplyStallMs before the
  // polling gives up.
  protocol.ReadVersionStep();
  const qint64 sent = clock.elapsedMs();
  runPolled(&DeviceProtocol::ReadVersionStep);
  EXPECT_EQ(status.lines(), QStringList{"Check Connection"});
  EXPECT_GT(clock.elapsedMs() - sent, ReplyStallMs);
  EXPECT_EQ(protocol.Activity(), LinkActivity::Failed);
}

TEST_F(ProtocolTest, CancelBeforeTheReplyDropsTheStep) {
  answer(2, [](const QByteArray& cmd) { return checkedReply(cmd, "050319"); });
  protocol.ReadVersionStep();
  ASSERT_EQ(protocol.StepCounter(), 1);
  // The request is only noted here and acted on by the next step. That step drops the exchange,
  // sets the counter back to 0 and leaves the state at ReadVersion, so the version can be asked
  // for again.
  protocol.RequestCancel();
  protocol.ReadVersionStep();
  EXPECT_EQ(protocol.StepCounter(), 0);
  EXPECT_EQ(protocol.State(), LinkState::ReadVersion);
}

// ---- parameters ----

QByteArray paramsBlock(int low, int dirFirst, int dirLast, int dataFirst, int dataLast, int count, int current,
                       int markA, int offset, int markB, int live) {
  // Seventeen bytes of fields, 16-bit ones low byte first: 4095 (0x0FFF) goes out as FF 0F. The
  // loop below adds 15 reserved bytes, A0 to AE, for a block of 32 bytes.
  QByteArray b = bytes({low, dirFirst, dirLast, dataFirst & 0xFF, dataFirst >> 8, dataLast & 0xFF, dataLast >> 8,
                        count, current, markA & 0xFF, markA >> 8, offset & 0xFF, offset >> 8, markB & 0xFF,
                        markB >> 8, live & 0xFF, live >> 8});
  for (int i = 0; i < 15; ++i) b.append(char(0xA0 + i));
  return b;
}

// Keeps every rule at once: blocks rise 0 < 1 < 100 < 101 < 4095, three processes fit a directory
// of 100 blocks, directory block 3 lies inside it, both marks lie in 101..4095 and the offset is
// below 256.
const QByteArray kGoodParams = paramsBlock(0, 1, 100, 101, 4095, 3, 3, 200, 10, 300, 42);

class ParamsTest : public ProtocolTest {
 protected:
  // Runs one whole parameter exchange and takes the Idle state as the sign of acceptance.
  // BeginParamsRead starts each exchange afresh, so a test can call this repeatedly, also after a
  // rejected block.
  bool read(const QByteArray& block) {
    answer(2, [block](const QByteArray& cmd) { return checkedReply(cmd, block); });
    protocol.BeginParamsRead();
    runPolled(&DeviceProtocol::ReadParamsStep);
    return protocol.State() == LinkState::Idle;
  }
};

TEST_F(ParamsTest, AcceptedBlockIsDecodedLittleEndian) {
  ASSERT_TRUE(read(kGoodParams));
  EXPECT_EQ(line->written, bytes({0x02, 0xFD}));
  const DeviceParams& p = protocol.Params();
  EXPECT_EQ(p.DirFirst, 1);
  EXPECT_EQ(p.DirLast, 100);
  EXPECT_EQ(p.DataFirst, 101);
  EXPECT_EQ(p.DataLast, 4095);
  EXPECT_EQ(p.ProcessCount, 3);
  EXPECT_EQ(p.CurrentDir, 3);
  EXPECT_EQ(p.DataMarkA, 200);
  EXPECT_EQ(p.ByteOffset, 10);
  EXPECT_EQ(p.DataMarkB, 300);
  EXPECT_EQ(p.LivePoints, 42);
  // The last reserved byte is 0xA0 + 14 = 0xAE. Finding it at index 14 shows that the fields
  // before it take exactly 17 bytes.
  EXPECT_EQ(p.Reserved[14], 0xAE);
  EXPECT_EQ(protocol.Activity(), LinkActivity::Quiet);
}

struct BrokenRule {
  const char* rule;
  QByteArray block;
};

TEST_F(ParamsTest, EachBrokenRuleRejectsTheBlock) {
  // Each block puts a value just outside its limit and adjusts the others where they would get in
  // the way. For ProcessCount 101 the directory spans 1 to 200, so the count still fits it and
  // only the count's own limit can refuse it; 11 processes in blocks 1 to 10 test the directory
  // limit instead.
  const BrokenRule cases[] = {
      {"DirFirst equal to LowBlock", paramsBlock(5, 5, 100, 101, 4095, 3, 5, 200, 10, 300, 1)},
      {"DirLast not above DirFirst", paramsBlock(0, 10, 10, 101, 4095, 3, 10, 200, 10, 300, 1)},
      {"DataFirst not above DirLast", paramsBlock(0, 1, 100, 100, 4095, 3, 3, 200, 10, 300, 1)},
      {"DataLast not above DataFirst", paramsBlock(0, 1, 100, 101, 101, 3, 3, 101, 10, 101, 1)},
      {"ProcessCount 101", paramsBlock(0, 1, 200, 201, 4095, 101, 3, 300, 10, 300, 1)},
      {"ProcessCount above the directory", paramsBlock(0, 1, 10, 101, 4095, 11, 3, 200, 10, 300, 1)},
      {"CurrentDir outside the directory", paramsBlock(0, 1, 100, 101, 4095, 3, 101, 200, 10, 300, 1)},
      {"DataMarkA outside the data area", paramsBlock(0, 1, 100, 101, 4095, 3, 3, 100, 10, 300, 1)},
      {"ByteOffset 256", paramsBlock(0, 1, 100, 101, 4095, 3, 3, 200, 256, 300, 1)},
      {"DataMarkB outside the data area", paramsBlock(0, 1, 100, 101, 4095, 3, 3, 200, 10, 4096, 1)},
  };
  for (const BrokenRule& c : cases) {
    EXPECT_FALSE(read(c.block)) << c.rule;
    EXPECT_EQ(protocol.Activity(), LinkActivity::Failed) << c.rule;
    EXPECT_EQ(protocol.StepCounter(), 0) << c.rule;
  }
}

TEST_F(ParamsTest, FieldsAreStoredAsTheyAreTested) {
  ASSERT_TRUE(read(kGoodParams));
  // ProcessCount 101 breaks its rule: the fields up to it are replaced, the rest stay.
  EXPECT_FALSE(read(paramsBlock(0, 2, 200, 201, 4000, 101, 7, 300, 1, 300, 99)));
  const DeviceParams& p = protocol.Params();
  EXPECT_EQ(p.DirFirst, 2);
  EXPECT_EQ(p.DirLast, 200);
  EXPECT_EQ(p.DataFirst, 201);
  EXPECT_EQ(p.DataLast, 4000);
  // The refused value itself is stored, because a field is written before its rule is tested.
  // After a failed read Params() can hold a mix of old and new values, so callers must go by the
  // state or the return value.
  EXPECT_EQ(p.ProcessCount, 101);
  EXPECT_EQ(p.CurrentDir, 3);
  EXPECT_EQ(p.DataMarkA, 200);
  EXPECT_EQ(p.LivePoints, 42);
}

TEST_F(ParamsTest, WrongCheckLeavesTheParametersUntouched) {
  ASSERT_TRUE(read(kGoodParams));
  answer(2, [](const QByteArray& cmd) {
    QByteArray reply = checkedReply(cmd, paramsBlock(0, 2, 200, 201, 4000, 5, 7, 300, 1, 300, 99));
    // Index 33 is the last byte of the 34-byte reply, in the check behind the 32 data bytes. The
    // data would pass the rules, so DirFirst staying 1 instead of becoming 2 shows that the check
    // is tested before anything is decoded.
    reply[33] = char(reply[33] ^ 0x40);
    return reply;
  });
  protocol.BeginParamsRead();
  runPolled(&DeviceProtocol::ReadParamsStep);
  EXPECT_EQ(protocol.State(), LinkState::ReadParams);
  EXPECT_EQ(protocol.Params().DirFirst, 1);
}

TEST_F(ParamsTest, ReadParamsNowWaitsForTheReply) {
  answer(2, [](const QByteArray& cmd) { return checkedReply(cmd, kGoodParams); });
  // 400 ms is inside the stall limit. The blocking call has to keep waiting through it, and it
  // needs no BeginParamsRead from the caller.
  replyDelayMs = 400;
  EXPECT_TRUE(protocol.ReadParamsNow());
  EXPECT_EQ(protocol.Params().LivePoints, 42);
}

// ---- memory blocks ----

QByteArray blockPayload(int seed) {
  QByteArray b(256, '\0');
  // 7 is odd, so the 256 bytes of a payload all differ, and a reply stored one byte off cannot
  // match. Seed 0x34 starts with 52, 59, 66.
  for (int i = 0; i < 256; ++i) b[i] = char((i * 7 + seed) & 0xFF);
  return b;
}

TEST_F(ProtocolTest, ReadBlockAppendsRepliesAtReceivePos) {
  // The seed is the low byte of the block number, which follows the two command bytes. Block
  // 0x1234 is therefore answered with seed 0x34 and block 0x0007 with seed 7, so the test can tell
  // the two replies apart.
  answer(4, [](const QByteArray& cmd) { return checkedReply(cmd, blockPayload(quint8(cmd[2]))); });
  ASSERT_TRUE(protocol.ReadBlock(0x1234));
  EXPECT_EQ(line->written, bytes({0x03, 0xFC, 0x34, 0x12}));
  ASSERT_TRUE(protocol.ReadBlock(0x0007));
  const ReceiveBuffer& rx = protocol.Receive();
  // Each reply is 258 bytes long but moves ReceivePos by 256 only. The check is not counted, so
  // the payloads lie back to back in the buffer.
  EXPECT_EQ(rx.ReceivePos, 512);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rx.Bytes.data()), 256), blockPayload(0x34));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rx.Bytes.data()) + 256, 256), blockPayload(0x07));
  EXPECT_EQ(observer.progress, 2);
  EXPECT_EQ(protocol.State(), LinkState::Idle);
  EXPECT_EQ(protocol.Activity(), LinkActivity::Quiet);
}

TEST_F(ProtocolTest, ReadBlockWithAWrongCheckFails) {
  answer(4, [](const QByteArray& cmd) {
    QByteArray reply = checkedReply(cmd, blockPayload(1));
    reply[100] = char(reply[100] ^ 0x10);
    return reply;
  });
  EXPECT_FALSE(protocol.ReadBlock(5));
  // ReceivePos does not move on a failure, so the same block can be asked for again and lands in
  // the same place.
  EXPECT_EQ(protocol.Receive().ReceivePos, 0);
  EXPECT_EQ(protocol.State(), LinkState::ReadVersion) << "a failed block leaves the state alone";
  EXPECT_EQ(observer.progress, 0);
  EXPECT_EQ(protocol.Activity(), LinkActivity::Failed);
}

TEST_F(ProtocolTest, ReplyStoppingHalfWayIsGivenUpOneSecondAfterItsLastByte) {
  // 100 of the expected 258 bytes arrive, the first after 3 ms and the rest 1 ms apart. The limit
  // must run from the last of them and not from the command.
  line->onWrite = [this](const QByteArray&) { line->trickle(QByteArray(100, 'x'), 3, 1); };
  const qint64 sent = clock.elapsedMs();
  EXPECT_FALSE(protocol.ReadBlock(1));
  const qint64 lastByteAt = sent + 5 + 3 + 99;  // settle wait, first byte, 99 more
  const qint64 gaveUpAfter = observer.changes.back().atMs - lastByteAt;
  EXPECT_GT(gaveUpAfter, ReplyStallMs);
  // The extra 10 ms leave room for the step of the waiting loop.
  EXPECT_LE(gaveUpAfter, ReplyStallMs + 10);
  EXPECT_EQ(protocol.Activity(), LinkActivity::Failed);
}

TEST_F(ProtocolTest, SlowButSteadyReplyIsNotGivenUp) {
  // 258 bytes, 900 ms apart each would take minutes; 5 bytes 900 ms apart then the rest is fine.
  line->onWrite = [this](const QByteArray& cmd) {
    const QByteArray reply = checkedReply(cmd, blockPayload(9));
    // The five bytes come at 900, 1800, 2700, 3600 and 4500 ms, and the rest at 4500. The whole
    // reply takes far longer than the limit, but no single gap reaches it, since each byte starts
    // the wait again.
    line->trickle(reply.left(5), 900, 900);
    line->reply(reply.mid(5), 5 * 900);
  };
  EXPECT_TRUE(protocol.ReadBlock(9));
}

TEST_F(ProtocolTest, StaleInputNeverEntersAReply) {
  // Puts input on the line before the command goes out. Without a purge these bytes would be taken
  // for the start of the reply and the check would fail.
  line->reply("stale bytes of an aborted exchange");
  answer(4, [](const QByteArray& cmd) { return checkedReply(cmd, blockPayload(3)); });
  EXPECT_TRUE(protocol.ReadBlock(3));
  EXPECT_GE(line->purges, 1);
}

TEST_F(ProtocolTest, ReadBlockRefusesToWritePastTheReceiveBuffer) {
  answer(4, [](const QByteArray& cmd) { return checkedReply(cmd, blockPayload(3)); });
  // Leaves one byte too little for a whole reply including its check. The refusal must come before
  // the command is sent; otherwise a reply nobody reads would be left on the line. The second
  // position fits exactly and is accepted.
  protocol.Receive().ReceivePos = ReceiveBuffer::Size - BlockReplyLength + 1;
  EXPECT_FALSE(protocol.ReadBlock(3));
  EXPECT_TRUE(line->written.isEmpty());
  protocol.Receive().ReceivePos = ReceiveBuffer::Size - BlockReplyLength;
  EXPECT_TRUE(protocol.ReadBlock(3));
}

TEST_F(ProtocolTest, FlashBlockStaysAtTheStartAndKeepsTheIndicatorBusy) {
  answer(4, [](const QByteArray& cmd) { return checkedReply(cmd, blockPayload(quint8(cmd[2]))); });
  ASSERT_TRUE(protocol.ReadFlashBlock(0x0A0B));
  EXPECT_EQ(line->written, bytes({0x03, 0xFC, 0x0B, 0x0A}));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(protocol.Receive().Bytes.data()), 256), blockPayload(0x0B));
  // Unlike ReadBlock, a flash block does not advance ReceivePos, report progress or change the
  // state. It also leaves the indicator at Busy after success, so whoever reads the blocks has to
  // end that display.
  EXPECT_EQ(protocol.Receive().ReceivePos, 0);
  EXPECT_EQ(observer.progress, 0);
  EXPECT_EQ(protocol.State(), LinkState::ReadVersion) << "a flash block leaves the state alone";
  EXPECT_EQ(protocol.Activity(), LinkActivity::Busy);
}

// ---- screen and keys ----

TEST_F(ProtocolTest, ScreenCommandCarriesItsOwnCheckAndTheReplyIsCheckedAlone) {
  QByteArray image(1024, '\0');
  // A period of 251 keeps the pattern from repeating every 256 bytes: index 0 holds 0 and index
  // 256 holds 5, so a misplaced part of the image is noticed.
  for (int i = 0; i < 1024; ++i) image[i] = char(i % 251);
  answer(4, [&](const QByteArray&) { return checkedReply({}, image); });
  // A position left over from earlier block reads must not shift the image. It goes to the start
  // of the buffer and ReceivePos ends at 0.
  protocol.Receive().ReceivePos = 300;
  ASSERT_TRUE(protocol.ReadScreen());
  // The check runs over the two command bytes and is sent low byte first. The reply's check starts
  // anew and covers the image only, whereas block replies have the command included.
  quint16 commandCheck = UpdateCheck(UpdateCheck(CheckStart, 0x08), 0xF7);
  EXPECT_EQ(line->written, bytes({0x08, 0xF7, commandCheck & 0xFF, commandCheck >> 8}));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(protocol.Receive().Bytes.data()), 1024), image);
  EXPECT_EQ(protocol.Receive().ReceivePos, 0);

  // A reply whose check also covers the command is wrong.
  answer(4, [&](const QByteArray&) { return checkedReply(bytes({0x08, 0xF7}), image); });
  EXPECT_FALSE(protocol.ReadScreen());
  EXPECT_EQ(protocol.Activity(), LinkActivity::Failed);
}

TEST_F(ProtocolTest, KeyPressIsAcceptedOnlyWithItsOwnEcho) {
  struct Case {
    int echoCommand, echoKey;
    bool accepted;
  };
  // A key reply is just two bytes, command and key code, with no check behind them, so both must
  // match. The last case has the right key but the wrong command.
  for (const Case c : {Case{0x09, 0x15, true}, Case{0x09, 0x16, false}, Case{0x08, 0x15, false}}) {
    line->written.clear();
    answer(4, [c](const QByteArray&) { return bytes({c.echoCommand, c.echoKey}); });
    EXPECT_EQ(protocol.PressKey(0x15), c.accepted) << c.echoCommand << " " << c.echoKey;
    EXPECT_EQ(line->written, bytes({0x09, 0xF6, 0x15, 0xEA}));
  }
}

// ---- link failures and the indicator ----

TEST_F(ProtocolTest, MissingPortIsReportedAndNothingIsSent) {
  const ScopedLanguage language(LangEnglish);
  comm.Close();
  protocol.DropLink();
  line->openResult = OpenResult::Missing;
  protocol.ShowStage(LinkStage::VersionRead);
  EXPECT_FALSE(protocol.ReadBlock(1));
  EXPECT_TRUE(line->written.isEmpty());
  EXPECT_TRUE(protocol.NoLink());
  EXPECT_EQ(status.lines(), QStringList{"The selected COM-port does not exist"});
  EXPECT_EQ(observer.linkText, "...");
  // No exchange began, so the indicator stays Quiet. The missing port shows through NoLink and the
  // status line instead.
  EXPECT_EQ(protocol.Activity(), LinkActivity::Quiet);
}

TEST_F(ProtocolTest, ShortWriteClosesThePortAndTheNextCommandReopensIt) {
  answer(4, [](const QByteArray& cmd) { return checkedReply(cmd, blockPayload(1)); });
  // Only two of the four command bytes get out. The protocol treats that as a lost port and closes
  // it rather than waiting for a reply.
  line->writeLimit = 2;
  EXPECT_FALSE(protocol.ReadBlock(1));
  EXPECT_TRUE(protocol.NoLink());
  EXPECT_FALSE(comm.Enabled());
  EXPECT_TRUE(observer.linkText.endsWith("..."));

  line->writeLimit = -1;
  // Drops the half command left over from the cut write, so the scripted instrument counts the
  // next four bytes from the start.
  pendingCommand.clear();
  EXPECT_TRUE(protocol.ReadBlock(1));
  EXPECT_FALSE(protocol.NoLink());
  // One opening belongs to the set-up and one to the second ReadBlock, which reopened the port by
  // itself.
  EXPECT_EQ(line->opens, 2);
}

TEST_F(ProtocolTest, RedStaysVisibleAtLeastTwentyMilliseconds) {
  answer(4, [](const QByteArray& cmd) {
    QByteArray reply = checkedReply(cmd, blockPayload(1));
    reply[0] = char(reply[0] ^ 1);
    return reply;
  });
  EXPECT_FALSE(protocol.ReadBlock(1));
  EXPECT_FALSE(protocol.ReadBlock(1));
  answer(4, [](const QByteArray& cmd) { return checkedReply(cmd, blockPayload(1)); });
  EXPECT_TRUE(protocol.ReadBlock(1));
  int reds = 0;
  // The last change has no successor to measure against and is skipped. That is why a good read
  // follows the two bad ones: it ends the second red. The count afterwards makes sure that both
  // reds were really measured.
  for (size_t i = 0; i + 1 < observer.changes.size(); ++i) {
    if (observer.changes[i].activity != LinkActivity::Failed) continue;
    ++reds;
    EXPECT_GE(observer.changes[i + 1].atMs - observer.changes[i].atMs, 20);
  }
  EXPECT_EQ(reds, 2);
}

TEST_F(ProtocolTest, LastReadShowsTheTimeOfDay) {
  const ScopedLanguage language(LangEnglish);
  // The virtual clock starts at noon, so seven minutes later the text must read 12:07.
  clock.advance(7 * 60 * 1000);
  protocol.FinishExchange();
  EXPECT_EQ(observer.linkText, "Last Read - 12:07");
}

}  // namespace
