// The serial port component: opening rules, results on a closed port, property rules, modem
// lines, line settings and the optional event handlers, on a scripted line and on real devices.
#include "device/line/SerialComm.h"
#include "device/line/ScriptedLine.h"

#include <gtest/gtest.h>

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Drives SerialComm over a scripted line whose state the test shares: the test sets how the device
// behaves and queues replies there, then reads back what the component did to it. Each open makes
// a new line object on the same state, so counters and names carry across re-opens. The clock is
// virtual and moves only when the test or a wait on the line advances it, so timeouts can be
// checked to the millisecond. The port starts closed, which is when names, buffer sizes and
// monitored events can be set.
class CommOnScriptedLine : public ::testing::Test {
 protected:
  VirtualClock clock;
  std::shared_ptr<ScriptedLineState> line = std::make_shared<ScriptedLineState>(clock);
  SerialComm comm{clock, scriptedLineMaker(line)};
};

// When nothing is raised, the text returned matches no expected message, so the comparison fails.
// Exceptions other than ECommError pass through to the test framework.
std::string raisedText(const std::function<void()>& f) {
  try {
    f();
  } catch (const ECommError& e) {
    return e.what();
  }
  return "(nothing raised)";
}

TEST(CommDefaults, AreTheComponentsStoredDefaults) {
  VirtualClock clock;
  SerialComm comm(clock);
  EXPECT_EQ(comm.DeviceName(), "Com2");
  EXPECT_EQ(comm.ReadTimeout(), 1000);
  EXPECT_EQ(comm.WriteTimeout(), 1000);
  EXPECT_EQ(comm.ReadBufSize(), 4096);
  EXPECT_EQ(comm.WriteBufSize(), 2048);
  EXPECT_EQ(comm.SuspendTime(), 5u);
  EXPECT_EQ(comm.MonitorEvents(), AllCommEvents);
  EXPECT_EQ(comm.Options(), 0);
  EXPECT_EQ(comm.BaudRate(), br9600);
  EXPECT_EQ(comm.Parity(), paNone);
  EXPECT_EQ(comm.StopBits(), sb10);
  EXPECT_EQ(comm.DataBits(), da8);
  EXPECT_EQ(comm.FlowControl(), fcDefault);
  // 17 and 19 are the ASCII control characters DC1 and DC3, commonly used as XON and XOFF.
  EXPECT_EQ(comm.EventChars().XOnChar(), 17);
  EXPECT_EQ(comm.EventChars().XOffChar(), 19);
  EXPECT_FALSE(comm.Enabled());
}

TEST(CommTypes, MappingsFollowDeclarationOrder) {
  EXPECT_EQ(BaudRateValue(br38400), 38400);
  EXPECT_EQ(BaudRateValue(br256000), 256000);
  EXPECT_EQ(BaudRateValue(br230400), 230400);  // declared after 256000
  // A set keeps one bit per event: 0x0140 is 0x0100 + 0x0040, two bits for two events.
  // CommEventMask then turns the set into CommEv flags.
  EXPECT_EQ(CommEvents({evRxChar, evTxEmpty}), 0x0140);
  EXPECT_EQ(CommEventMask(CommEvents({evRxChar, evTxEmpty})), CommEv::RxChar | CommEv::TxEmpty);
  EXPECT_EQ(CommEventMask(AllCommEvents), 0x01FFu);
}

TEST_F(CommOnScriptedLine, OpenAppliesTheInstrumentLineSettings) {
  // Applied before Open because the write buffer size and the monitored events cannot change on an
  // open port.
  ApplyInstrumentPortSettings(comm);
  comm.SetDeviceName("ttyX");
  comm.Open();
  ASSERT_TRUE(comm.Enabled());
  EXPECT_EQ(line->openedNames, QStringList{"ttyX"});
  EXPECT_EQ(line->settings.baudRate, 38400);
  EXPECT_EQ(line->settings.dataBits, 8);
  EXPECT_EQ(line->settings.parity, 0);
  EXPECT_EQ(line->settings.stopBits, 0);
  EXPECT_EQ(comm.WriteBufSize(), 32);
  EXPECT_EQ(comm.MonitorEvents(), CommEvents({evRxChar, evTxEmpty}));
}

TEST_F(CommOnScriptedLine, MissingOrBusyDeviceLeavesThePortClosedWithoutRaising) {
  // The rounds share one port without closing it: had a failed open left it open, the next Open
  // would raise.
  for (OpenResult result : {OpenResult::Missing, OpenResult::Busy, OpenResult::PermissionDenied}) {
    line->openResult = result;
    line->openFailure = {LineProblem::Other, "scripted", "reason"};
    EXPECT_NO_THROW(comm.Open());
    EXPECT_FALSE(comm.Enabled());
    EXPECT_EQ(comm.LastOpenResult(), result);
    EXPECT_EQ(comm.LastOpenFailure(), line->openFailure);
  }
}

TEST_F(CommOnScriptedLine, OpeningAnOpenPortRaisesTheAlreadyOpenFailure) {
  comm.Open();
  ASSERT_TRUE(comm.Enabled());
  EXPECT_EQ(raisedText([&] { comm.Open(); }), "Port already assigned (open) (Error: -1)");
  EXPECT_EQ(raisedText([&] { comm.CheckOpen(); }), "Port already assigned (open) (Error: -1)");
  EXPECT_TRUE(comm.Enabled());
  // Still one: the second Open was refused before it reached the line.
  EXPECT_EQ(line->opens, 1);
  comm.Close();
  EXPECT_NO_THROW(comm.CheckOpen());
}

TEST_F(CommOnScriptedLine, ClosedPortGivesMinusOneAndIgnoresPurges) {
  char buffer[4] = {};
  EXPECT_EQ(comm.Read(buffer, 4), -1);
  EXPECT_EQ(comm.Write("ab", 2), -1);
  EXPECT_EQ(comm.InQueCount(), -1);
  EXPECT_EQ(comm.OutQueCount(), -1);
  EXPECT_NO_THROW(comm.PurgeIn());
  EXPECT_NO_THROW(comm.PurgeOut());
  // The input purge never reached the line, which would have counted it.
  EXPECT_EQ(line->purges, 0);
  EXPECT_FALSE(comm.GetModemState(1));
  EXPECT_FALSE(comm.GetComState(1));
  EXPECT_FALSE(comm.WaitForInput(10));
  // Setters raise on a closed port, while the modem state query above just answers false.
  EXPECT_EQ(raisedText([&] { comm.SetRTSState(true); }), "Port not open (Error: -1)");
  EXPECT_EQ(raisedText([&] { comm.SetBREAKState(true); }), "Port not open (Error: -1)");
}

TEST_F(CommOnScriptedLine, ReadOfNothingStartsNoRead) {
  comm.Open();
  line->reply("xyz");
  char buffer[4] = {};
  EXPECT_EQ(comm.Read(buffer, 0), 0);
  // The line counts its read calls, so zero shows that the request was answered without touching
  // it; the three bytes stay queued for the next read.
  EXPECT_EQ(line->reads, 0);
  EXPECT_EQ(comm.InQueCount(), 3);
  EXPECT_EQ(comm.Read(buffer, 3), 3);
  EXPECT_EQ(QByteArray(buffer, 3), "xyz");
}

TEST_F(CommOnScriptedLine, ReadWaitsUpToTheReadTimeoutOfTheLastOpen) {
  comm.SetReadTimeout(300);
  comm.Open();
  comm.SetReadTimeout(5000);  // takes effect at the next Open only
  line->reply("ab");
  line->reply("cd", 200);
  char buffer[8] = {};
  // "ab" is due at once and "cd" after 200 ms, inside the 300 ms limit, so one call must gather
  // both pieces instead of returning with the first.
  EXPECT_EQ(comm.Read(buffer, 4), 4);
  EXPECT_EQ(QByteArray(buffer, 4), "abcd");

  line->reply("e");
  const qint64 start = clock.elapsedMs();
  EXPECT_EQ(comm.Read(buffer, 8), 1);
  // Eight bytes were asked for and one came, so the read waits out its whole limit: 300 ms, where
  // the later setting would have given 5000.
  EXPECT_EQ(clock.elapsedMs() - start, 300);
}

TEST_F(CommOnScriptedLine, ReadAndWriteFailuresOfAnOpenPortGiveZero) {
  comm.Open();
  // Changed behind the component's back: the line now answers -1, which the component passes on as
  // 0, keeping -1 for a port that is closed.
  line->open = false;  // the device vanished underneath
  char buffer[2];
  EXPECT_EQ(comm.Write("ab", 2), 0);
  EXPECT_EQ(comm.Read(buffer, 2), 0);
  EXPECT_EQ(comm.InQueCount(), 0);
  EXPECT_TRUE(comm.Enabled());
}

TEST_F(CommOnScriptedLine, DeviceNameChangesOnlyWhileClosed) {
  comm.SetDeviceName("first");
  comm.Open();
  comm.SetDeviceName("second");
  EXPECT_EQ(comm.DeviceName(), "first");
  comm.Close();
  comm.Open();
  // The name set while open is dropped, not kept for later: the re-open asks for "first" again.
  EXPECT_EQ(line->openedNames, (QStringList{"first", "first"}));
  comm.Close();
  comm.SetDeviceName("third");
  comm.Open();
  EXPECT_EQ(line->openedNames.last(), "third");
}

TEST_F(CommOnScriptedLine, BufferSizesMonitoredEventsAndSuspendTimeChangeOnlyWhileClosed) {
  comm.Open();
  // These setters are ignored without raising, so the values checked below are still the defaults.
  comm.SetReadBufSize(10);
  comm.SetWriteBufSize(10);
  comm.SetSuspendTime(99);
  comm.SetMonitorEvents(CommEvents({evCts}));
  EXPECT_EQ(comm.ReadBufSize(), 4096);
  EXPECT_EQ(comm.WriteBufSize(), 2048);
  EXPECT_EQ(comm.SuspendTime(), 5u);
  EXPECT_EQ(comm.MonitorEvents(), AllCommEvents);
}

TEST_F(CommOnScriptedLine, LineSettingsApplyAtOnceToAnOpenPort) {
  comm.SetBaudRate(br19200);  // closed: stored only
  EXPECT_EQ(line->settingsApplied, 0);
  comm.Open();
  EXPECT_EQ(line->settings.baudRate, 19200);
  // Counted from here, so the checks do not depend on how often Open itself applies the settings.
  const int applied = line->settingsApplied;
  comm.SetBaudRate(br38400);
  EXPECT_EQ(line->settingsApplied, applied + 1);
  EXPECT_EQ(line->settings.baudRate, 38400);
  comm.SetBaudRate(br38400);  // unchanged: nothing re-applied
  EXPECT_EQ(line->settingsApplied, applied + 1);
  comm.SetParity(paEven);
  comm.SetStopBits(sb20);
  comm.SetDataBits(da7);
  // paEven and sb20 each reach the line as the code 2, while data bits travel as the plain number
  // 7.
  EXPECT_EQ(line->settings.parity, 2);
  EXPECT_EQ(line->settings.stopBits, 2);
  EXPECT_EQ(line->settings.dataBits, 7);
  comm.EventChars().SetXOnChar(1);
  // Five since the count was taken: the change to br38400, parity, stop bits, data bits and the
  // XON character. The repeated br38400 adds none.
  EXPECT_EQ(line->settingsApplied, applied + 5);
}

TEST_F(CommOnScriptedLine, RefusedLineSettingsRaise) {
  comm.Open();
  // Refused only after Open, so that opening itself succeeds. The rate must differ from the stored
  // br9600, or nothing would be sent to the line.
  line->settingsAccepted = false;
  EXPECT_EQ(raisedText([&] { comm.SetBaudRate(br115200); }), "Error updating DataControlBlock (Error: -1)");
}

TEST_F(CommOnScriptedLine, ModemStateByLineNumber) {
  comm.Open();
  line->modem = {true, false, true, false};
  struct Case {
    int line;
    bool expected;
  };
  // Numbers outside 1 to 4 name no line and give false instead of raising.
  for (const Case c : {Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}, Case{0, false}, Case{5, false}})
    EXPECT_EQ(comm.GetModemState(c.line), c.expected) << "line " << c.line;
  // Reversed without re-opening, so an answer remembered from the first round would show.
  line->modem = {false, true, false, true};
  EXPECT_FALSE(comm.GetModemState(1));
  EXPECT_TRUE(comm.GetModemState(2));
  EXPECT_TRUE(comm.GetModemState(4));
}

TEST_F(CommOnScriptedLine, RtsDtrAndBreakDriveTheLine) {
  comm.Open();
  line->loopRtsToCts = true;
  comm.SetRTSState(true);
  EXPECT_TRUE(line->rts);
  EXPECT_TRUE(comm.GetModemState(1));
  comm.SetRTSState(false);
  EXPECT_FALSE(comm.GetModemState(1));
  comm.SetDTRState(true);
  EXPECT_TRUE(line->dtr);
  // Due at once, and the scripted purge takes in what is due before clearing, so the break really
  // drops these five bytes.
  line->reply("stale");
  comm.SetBREAKState(true);
  EXPECT_TRUE(line->brk);
  EXPECT_EQ(comm.InQueCount(), 0);  // a break purges both queues
  EXPECT_EQ(raisedText([&] { comm.EscapeComm(7); }), "EscapeCommFunction failure (Error: -1)");
}

TEST_F(CommOnScriptedLine, HandlersSeeMonitoredEventsOnly) {
  // Chosen before Open, since an open port ignores the change. DSR is left out on purpose: its
  // line rises below, but its handler must stay silent.
  comm.SetMonitorEvents(CommEvents({evCts, evRxChar}));
  comm.Open();
  int ctsEvents = 0, dsrEvents = 0;
  QList<int> rxCounts;
  comm.OnCts = [&](SerialCommBase*) { ++ctsEvents; };
  comm.OnDsr = [&](SerialCommBase*) { ++dsrEvents; };
  comm.OnRxChar = [&](SerialCommBase*, int count) { rxCounts << count; };
  line->modem.cts = true;
  line->modem.dsr = true;
  line->reply("abc");
  comm.PollCommEvents();
  // CTS is still on and the three bytes are still unread, yet neither is reported again: events
  // tell of changes, not of states.
  comm.PollCommEvents();  // nothing new
  EXPECT_EQ(ctsEvents, 1);
  EXPECT_EQ(dsrEvents, 0);
  // One call carries the count of the whole batch, not one call per byte.
  EXPECT_EQ(rxCounts, QList<int>{3});
}

}  // namespace
