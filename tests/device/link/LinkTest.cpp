// Port discovery, the port menu, the port log, opening the port with its three questions, the
// presence test and the link timer, against the simulated instrument on a virtual clock.
#include "device/acquisition/AcquisitionFixture.h"
#include "device/link/PortDiscovery.h"
#include "device/link/PortLog.h"
#include "device/link/PortNumbering.h"
#include "model/DateTime.h"
#include "model/Language.h"
#include "platform/Cp1251.h"
#include "support/ScopedLanguage.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// A number depends on the device name alone, so plugging in or removing another port never
// renumbers this one. That matters because the settings keep a port by its number.
TEST(PortNumbering, FixedRangesGiveEachPortTheSameNumberWhateverElseIsThere) {
  struct Case {
    const char* name;
    std::optional<int> number;
  };
  // ttyS0 to ttyS31 take 1 to 32, ttyUSB0 to ttyUSB15 take 33 to 48, and ttyACM starts at 49. So
  // ttyUSB15 is 33 + 15 = 48, and ttyS32 gets none because 33 already belongs to ttyUSB0. A bare
  // "ttyUSB" has no index to count from.
  const Case cases[] = {{"ttyS0", 1},  {"ttyS4", 5},   {"ttyS31", 32},     {"ttyS32", std::nullopt},
                        {"ttyUSB0", 33}, {"ttyUSB15", 48}, {"ttyACM0", 49}, {"ttyACM2", 51},
                        {"ttyAMA0", std::nullopt}, {"rfcomm0", std::nullopt}, {"ttyUSB", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(FixedPortNumber(c.name), c.number) << c.name;
  EXPECT_EQ(FixedPortDevice(1), "/dev/ttyS0");
  EXPECT_EQ(FixedPortDevice(34), "/dev/ttyUSB1");
  EXPECT_EQ(FixedPortDevice(50), "/dev/ttyACM1");
  // 70 lies above the fixed ranges, so no device can be derived from it and the result is an empty
  // string, not a guessed name.
  EXPECT_EQ(FixedPortDevice(70), "");

  // The input is deliberately out of order. The result comes back sorted by number, and the two
  // names without a fixed number take 65 and 66, just above the last fixed one, ttyACM15 at 64.
  const QList<NumberedPort> numbered =
      NumberPorts({{"ttyUSB1", "/dev/ttyUSB1", true}, {"rfcomm0", "/dev/rfcomm0", false}, {"ttyS0", "/dev/ttyS0", false},
                   {"ttyAMA0", "/dev/ttyAMA0", false}});
  QStringList seen;
  for (const NumberedPort& p : numbered) seen << QString::number(p.number) + "=" + p.port.device;
  EXPECT_EQ(seen, QStringList({"1=/dev/ttyS0", "34=/dev/ttyUSB1", "65=/dev/rfcomm0", "66=/dev/ttyAMA0"}));
}

// Another program holds the device until the test lets it go; or the system refuses it.
class RefusingLine final : public SerialLine {
 public:
  RefusingLine(std::unique_ptr<SerialLine> inner, OpenResult refusal, LineFailure reason, bool& refusing)
      : inner_(std::move(inner)), refusal_(refusal), reason_(std::move(reason)), refusing_(refusing) {}
  // The flag is looked up at each call, so one and the same line object can refuse first and open
  // later, once the test clears it.
  OpenResult open() override { return refusing_ ? refusal_ : inner_->open(); }
  void close() override { inner_->close(); }
  bool isOpen() const override { return inner_->isOpen(); }
  // Has to follow the same flag as open(): a refused open must come with its own reason, since the
  // status text is made from it.
  LineFailure failure() const override { return refusing_ ? reason_ : inner_->failure(); }
  bool applySettings(const LineSettings& s) override { return inner_->applySettings(s); }
  qint64 write(const char* d, qint64 n) override { return inner_->write(d, n); }
  qint64 read(char* d, qint64 n) override { return inner_->read(d, n); }
  qint64 bytesAvailable() override { return inner_->bytesAvailable(); }
  qint64 bytesToWrite() override { return inner_->bytesToWrite(); }
  bool waitForInput(int ms) override { return inner_->waitForInput(ms); }
  void purgeInput() override { inner_->purgeInput(); }
  void purgeOutput() override { inner_->purgeOutput(); }
  bool setRts(bool on) override { return inner_->setRts(on); }
  bool setDtr(bool on) override { return inner_->setDtr(on); }
  bool setBreak(bool on) override { return inner_->setBreak(on); }
  bool modemLines(ModemLines& out) override {
    if (!inner_->modemLines(out)) return false;
    // Only CTS is forced, and only after the inner line has answered. A failed read still returns
    // false, and the other modem lines keep their real state.
    if (ctsStuck) out.cts = true;
    return true;
  }
  bool ctsStuck = false;

 private:
  std::unique_ptr<SerialLine> inner_;
  OpenResult refusal_;
  LineFailure reason_;
  // Held by reference so that the test can change it after the line has been handed over. The bool
  // must therefore outlive the line.
  bool& refusing_;
};

// Shared base of the link tests. A test calls start() first, then sets systemPorts or lineWrapper,
// queues the answers to the questions it expects, and drives core->link. Results are read from
// observer, status, prompter, the settings file and the port log.
class LinkTest : public DeviceFixture {
 protected:
  // The captions, questions and status texts expected below are English. As a member it is built
  // before SetUp() runs and lasts as long as the fixture.
  const ScopedLanguage english_{LangEnglish};
  // With this key missing or set to "No" there is no log file, and logLines() would have nothing
  // to read.
  void SetUp() override {
    IniFile(paths.settingsFile()).writeString("Config", "ComPortLog", "Yes");
  }
  void start(const char* scenario = "demo") {
    makeInstrument(scenario);
    core->SetUpLog();
  }
  // Returns the whole log since the start of the test, so counts cover every attempt made so far.
  // The file opens with a line break and a day header, which puts an empty string at index 0, the
  // header at 1 and the first message at 2. Only lines shaped like "12:00:00 text" lose their
  // first 9 characters; headers stay whole.
  QStringList logLines() {
    const QString text = fromCp1251(readBytes(paths.debugLog()));
    QStringList lines = text.split("\r\n");
    // Without the time stamp "hh:mm:ss ".
    for (QString& l : lines)
      if (l.size() > 9 && l[2] == ':' && l[5] == ':' && l[8] == ' ') l = l.mid(9);
    return lines;
  }
  // Gives an empty Prompt when there was no question or more than one, so a comparison of the text
  // fails instead of the test reading past the end.
  const Prompt& onlyPrompt() {
    static Prompt none;
    // The copy goes into a member so that the returned reference stays valid after
    // prompter.clear(). The next call overwrites it, so don't hold a reference across two calls.
    prompts = prompter.prompts();
    return prompts.size() == 1 ? prompts.front() : none;
  }
  std::deque<Prompt> prompts;
};

TEST_F(LinkTest, PortMenuListsThePortsInOrderWithTheStoredOneCheckedAndTheSimulatorBeside) {
  start();
  // 33 is the number of ttyUSB0, so the entry "COM33" must end up checked.
  IniFile(paths.settingsFile()).writeInteger("Config", "COMPortNumber", 33);
  systemPorts = {{"ttyS2", "/dev/ttyS2", false}, {"ttyUSB0", "/dev/ttyUSB0", true}, {"ttyS0", "/dev/ttyS0", false}};
  core->link.rebuildPortMenu();
  const PortMenuState& menu = observer.menu;
  EXPECT_EQ(menu, core->link.Menu());
  struct Row {
    const char* caption;
    const char* device;
    bool checked;
  };
  const Row rows[] = {{"COM1", "/dev/ttyS0", false}, {"COM3", "/dev/ttyS2", false}, {"COM33", "/dev/ttyUSB0", true}};
  for (int i = 0; i < 3; ++i) {
    const PortAction& a = menu.actions[i];
    EXPECT_TRUE(a.visible);
    EXPECT_EQ(a.caption, rows[i].caption);
    // The tag is the number behind "COM", for example "COM33".mid(3) gives 33. It is the number
    // that SelectPort() takes.
    EXPECT_EQ(a.tag, a.caption.mid(3).toInt());
    EXPECT_EQ(a.device, rows[i].device);
    EXPECT_EQ(a.checked, rows[i].checked);
    EXPECT_EQ(a.imageIndex, rows[i].checked ? 17 : -1);
  }
  for (int i = 3; i < PortActionCount; ++i) EXPECT_FALSE(menu.actions[i].visible);
  EXPECT_TRUE(menu.simulator.visible);
  EXPECT_EQ(menu.simulator.caption, "sim");
  EXPECT_FALSE(menu.simulator.checked);
  EXPECT_FALSE(menu.configured.visible);

  // Fewer ports later: the rest are hidden and keep their tag and caption.
  systemPorts = {{"ttyS0", "/dev/ttyS0", false}};
  core->link.rebuildPortMenu();
  EXPECT_TRUE(observer.menu.actions[0].visible);
  EXPECT_FALSE(observer.menu.actions[2].visible);
  EXPECT_EQ(observer.menu.actions[2].caption, "COM33");

  // A device named in the settings gets its own entry, checked in place of the number.
  IniFile(paths.settingsFile()).writeString("Config", "COMPortDevice", "rfc2217://lab:4001");
  core->link.rebuildPortMenu();
  EXPECT_TRUE(observer.menu.configured.visible && observer.menu.configured.checked);
  EXPECT_EQ(observer.menu.configured.device, "rfc2217://lab:4001");
  EXPECT_FALSE(observer.menu.actions[0].checked);

  // mid(2, 9) skips the empty line and the day header and stops before the entries of the two
  // later searches. The names are logged in search order, with the port flagged true first and
  // then by name, which is neither the order of systemPorts nor that of the menu.
  EXPECT_EQ(logLines().mid(2, 9),
            QStringList({"==========================", "Initialize COM-port search", "==========================",
                         "Key \"\\Hardware\\DeviceMap\\SerialComm\" is opened", "Readed 3 strings", "ttyUSB0", "ttyS0",
                         "ttyS2", "Registry key closed"}));
}

// 21 ports compete for 20 places. The flagged adapter is kept although it was appended last, so
// ttyS19 drops out. What remains is then sorted by number: ttyS0 to ttyS18 give COM1 to COM19, and
// ttyUSB3 gives 33 + 3 = 36 in the last place.
TEST_F(LinkTest, OnlyTwentyPortsAreListedAdaptersWithAKnownMakerFirst) {
  start();
  for (int k = 0; k < 20; ++k) systemPorts.append({QString("ttyS%1").arg(k), QString("/dev/ttyS%1").arg(k), false});
  systemPorts.append({"ttyUSB3", "/dev/ttyUSB3", true});
  core->link.rebuildPortMenu();
  const PortMenuState& menu = observer.menu;
  EXPECT_EQ(menu.actions[0].caption, "COM1");
  EXPECT_EQ(menu.actions[18].caption, "COM19");
  EXPECT_EQ(menu.actions[19].caption, "COM36");
  EXPECT_EQ(menu.actions[19].device, "/dev/ttyUSB3");
}

// systemPorts is left unset here, which sends the search down its other path: it tries the devices
// by number and lists those that open.
TEST_F(LinkTest, WithoutASystemListTheOpenablePortsOfOneToEightyAreListed) {
  start();
  bool refusing = true;
  const QStringList openable = {"/dev/ttyS2", "/dev/ttyUSB1"};
  // Decides by device name what opens, so the outcome does not depend on the serial ports of the
  // machine running the test. The two chosen names get a simulator line, and the others report a
  // missing device.
  lineWrapper = [&](const QString& name, std::unique_ptr<SerialLine> line) -> std::unique_ptr<SerialLine> {
    if (openable.contains(name)) return std::make_unique<sim::SimulatorLine>(simulator, name);
    return std::make_unique<RefusingLine>(std::move(line), OpenResult::Missing, LineFailure{LineProblem::DeviceMissing, name, {}}, refusing);
  };
  core->link.rebuildPortMenu();
  const PortMenuState& menu = observer.menu;
  EXPECT_EQ(menu.actions[0].caption, "COM3");
  EXPECT_EQ(menu.actions[0].device, "/dev/ttyS2");
  EXPECT_EQ(menu.actions[1].caption, "COM34");
  EXPECT_FALSE(menu.actions[2].visible);
  const QStringList log = logLines();
  EXPECT_TRUE(log.contains("Key \"\\Hardware\\DeviceMap\\SerialComm\" is not opened!!!"));
  EXPECT_TRUE(log.contains("Try open /dev/ttyS0... failure..."));
  EXPECT_TRUE(log.contains("Try open /dev/ttyS2... success!"));
  EXPECT_TRUE(log.contains("Try open /dev/ttyACM15... failure..."));
  // 32 ttyS, 16 ttyUSB and 16 ttyACM names make 64. The numbers 65 to 80 have no fixed device and
  // are passed over without a log entry. The log was read before the second search, so only one
  // search is counted.
  EXPECT_EQ(log.filter("Try open").size(), 64) << "every number 1 ... 80 that names a device";

  // Nothing opens: port 1 stands in.
  lineWrapper = [&](const QString& name, std::unique_ptr<SerialLine> line) -> std::unique_ptr<SerialLine> {
    return std::make_unique<RefusingLine>(std::move(line), OpenResult::Missing, LineFailure{LineProblem::DeviceMissing, name, {}}, refusing);
  };
  core->link.rebuildPortMenu();
  EXPECT_TRUE(observer.menu.actions[0].visible);
  EXPECT_EQ(observer.menu.actions[0].caption, "COM1");
  EXPECT_FALSE(observer.menu.actions[1].visible);
}

TEST_F(LinkTest, ConnectingTestsPresenceThenTheLinkTimerReadsVersionAndParameters) {
  start();
  // SelectDevice() both connects and stores the name, as the settings check below shows. The
  // presence test has run by the time it returns.
  ASSERT_EQ(core->link.SelectDevice("sim"), ConnectOutcome::Connected);
  EXPECT_EQ(observer.portText, "sim");
  EXPECT_EQ(status.lines().last(), "Port selected (sim)");
  EXPECT_TRUE(observer.menu.simulator.checked);
  EXPECT_EQ(IniFile(paths.settingsFile()).readString("Config", "COMPortDevice"), "sim");
  EXPECT_TRUE(prompter.prompts().empty());

  EXPECT_EQ(core->link.tick(), LinkTick::Again);  // version command sent
  LinkTick tick = LinkTick::Again;
  // Starts at 1 to count the tick above. Each round moves the virtual clock on by 100 ms, and the
  // bound of 50 ends the loop if the instrument never answers. Fewer than 10 ticks means at most 8
  // rounds, or 800 ms.
  int ticks = 1;
  for (; tick == LinkTick::Again && ticks < 50; ++ticks) {
    clock.advance(100);
    tick = core->link.tick();
  }
  EXPECT_EQ(tick, LinkTick::HandOver);
  EXPECT_LT(ticks, 10);
  EXPECT_TRUE(status.lines().contains("Dalvo-2.5 version: 15 june 2019"));
  EXPECT_EQ(core->protocol.Params().ProcessCount, 4);
  // HandOver is returned once. A further tick has nothing left to do and tells the caller to stop
  // the timer.
  EXPECT_EQ(core->link.tick(), LinkTick::Stop);

  const QStringList log = logLines();
  const qsizetype at = log.indexOf("Try open sim");
  ASSERT_GE(at, 0);
  // Presence is proved by CTS following RTS both ways: on when RTS is on, then off when RTS is
  // off. One level alone would not tell an instrument from a line stuck at that level.
  EXPECT_EQ(log.mid(at, 5), QStringList({"Try open sim", "sim is opened, set RTS=CTS=1", "OK, detect CTS=1",
                                         "Set RTS=CTS=0", "OK, detect CTS=0, device is connected"}));

  // Picking a numbered port stores the number and forgets the device name.
  systemPorts = {{"ttyS0", "/dev/ttyS0", false}};
  core->link.rebuildPortMenu();
  prompter.queue(PromptButton::Ignore);
  // The choice is stored and checked in the menu even though the connection was given up.
  EXPECT_EQ(core->link.SelectPort(1), ConnectOutcome::GaveUp);
  IniFile settings(paths.settingsFile());
  EXPECT_EQ(settings.readInteger("Config", "COMPortNumber", 0), 1);
  EXPECT_FALSE(settings.hasKey("Config", "COMPortDevice"));
  EXPECT_EQ(observer.portText, "COM1");
  EXPECT_TRUE(observer.menu.actions[0].checked);
  EXPECT_FALSE(observer.menu.simulator.checked);
}

TEST_F(LinkTest, StoredPortNumberOutsideOneToNinetyNineBecomesOne) {
  start();
  IniFile settings(paths.settingsFile());
  systemPorts = {{"ttyS0", "/dev/ttyS0", false}};
  core->link.rebuildPortMenu();
  // The values just outside the range at either end. Port 1 does not connect here, so each round
  // needs its own queued Ignore.
  for (int stored : {0, 100}) {
    settings.writeInteger("Config", "COMPortNumber", stored);
    prompter.queue(PromptButton::Ignore);
    core->link.SelectStoredPort();
    // The default of -1 makes a missing key fail, so the corrected number must really have been
    // written back.
    EXPECT_EQ(settings.readInteger("Config", "COMPortNumber", -1), 1) << stored;
    EXPECT_EQ(observer.portText, "COM1");
  }
  // A stored device wins over the number.
  settings.writeString("Config", "COMPortDevice", "sim:wrap");
  EXPECT_EQ(core->link.SelectStoredPort(), ConnectOutcome::Connected);
  EXPECT_EQ(observer.portText, "sim:wrap");
}

TEST_F(LinkTest, PortOfThisRunIsNotStoredAndStaysCheckedUntilTheUserPicksOne) {
  start();
  IniFile settings(paths.settingsFile());
  settings.writeInteger("Config", "COMPortNumber", 7);
  // Both numbered ports lead to the simulator, so COM1 and COM3 can connect without hardware. COM3
  // is the second entry, actions[1].
  systemPorts = {{"ttyS0", "sim", false}, {"ttyS2", "sim", false}};
  core->link.rebuildPortMenu();

  // A number of the menu, then a device.
  EXPECT_EQ(core->link.SelectStartPort("3", "sim:demo"), ConnectOutcome::Connected);
  EXPECT_EQ(observer.portText, "COM3");
  EXPECT_TRUE(observer.menu.actions[1].checked);
  EXPECT_EQ(core->link.SelectStartPort("sim:wrap", "sim:demo"), ConnectOutcome::Connected);
  EXPECT_EQ(observer.portText, "sim:wrap");
  EXPECT_EQ(status.lines().last(), "Port selected (sim:wrap)");
  // Rebuilding must not fall back to the stored number 7: the port of this run stays checked, and
  // the simulator entry takes over its device name.
  core->link.rebuildPortMenu();
  EXPECT_TRUE(observer.menu.simulator.checked);
  EXPECT_EQ(observer.menu.simulator.device, "sim:wrap");
  EXPECT_FALSE(observer.menu.actions[1].checked);
  EXPECT_EQ(settings.readString("Config", "COMPortNumber"), "7");
  EXPECT_FALSE(settings.hasKey("Config", "COMPortDevice"));

  // The user's choice is stored and checked from then on.
  EXPECT_EQ(core->link.SelectPort(3), ConnectOutcome::Connected);
  core->link.rebuildPortMenu();
  EXPECT_TRUE(observer.menu.actions[1].checked);
  EXPECT_FALSE(observer.menu.simulator.checked);
  EXPECT_EQ(settings.readInteger("Config", "COMPortNumber", 0), 3);
  EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(LinkTest, TheDemoIsUsedOnlyWhenNoPortIsStoredAndNoSerialAdapterIsListed) {
  start();
  IniFile settings(paths.settingsFile());
  const QList<SystemPort> builtIn = {{"ttyS0", "sim", false}, {"ttyS2", "sim", false}};
  const QList<SystemPort> withAdapter = builtIn + QList<SystemPort>{{"ttyUSB0", "sim", true}};
  systemPorts = withAdapter;
  // The menu is built once, with ttyS0 and ttyS2 on it, so that COM1 and COM3 can be reached. The
  // loop itself changes only the list of system ports.
  core->link.rebuildPortMenu();
  struct Case {
    const char* storedNumber;
    const char* storedDevice;
    const QList<SystemPort>* listed;
    const char* port;  // the port chosen
    const char* numberAfter;
  };
  const QList<SystemPort> none;
  const Case cases[] = {
      {nullptr, nullptr, &none, "sim:demo", ""},  // first start without serial ports: nothing written
      {nullptr, nullptr, &builtIn, "sim:demo", ""},     // built-in ports alone do not count
      {nullptr, nullptr, &withAdapter, "COM1", "1"},    // an adapter is plugged in: the usual default
      {"3", nullptr, &none, "COM3", "3"},
      {nullptr, "sim:wrap", &none, "sim:wrap", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    // Each case has to start without a stored port. The third case writes number 1, which would
    // otherwise count as a stored port in the cases after it.
    settings.deleteKey("Config", "COMPortNumber");
    settings.deleteKey("Config", "COMPortDevice");
    if (c.storedNumber) settings.writeString("Config", "COMPortNumber", c.storedNumber);
    if (c.storedDevice) settings.writeString("Config", "COMPortDevice", c.storedDevice);
    systemPorts = *c.listed;
    EXPECT_EQ(core->link.SelectStartPort({}, "sim:demo"), ConnectOutcome::Connected);
    EXPECT_EQ(observer.portText, c.port);
    // An empty string stands for a number that was not stored: choosing the demo or a stored
    // device must leave the key unwritten.
    EXPECT_EQ(settings.readString("Config", "COMPortNumber"), c.numberAfter);
    EXPECT_EQ(settings.readString("Config", "COMPortDevice"), c.storedDevice ? c.storedDevice : "");
  }
  EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(LinkTest, PortNotInTheMenuAsksAndAbortRetryIgnoreActAsChosen) {
  start();
  systemPorts = {{"ttyS0", "/dev/ttyS0", false}};
  core->link.rebuildPortMenu();
  prompter.queue(PromptButton::Abort);
  // Abort is passed on to the caller as an outcome of its own, distinct from the GaveUp that
  // Ignore gives.
  EXPECT_EQ(core->link.ConnectPort(5), ConnectOutcome::Abort);
  const Prompt& p = onlyPrompt();
  EXPECT_EQ(p.text, "Choose COM-port (COM5) not exist.\nLink with registrar is impossible.\nContinue?");
  EXPECT_EQ(p.buttons, PromptButtons::AbortRetryIgnore);
  EXPECT_EQ(p.defaultButton, PromptButton::Retry);
  EXPECT_EQ(p.icon, PromptIcon::Question);
  EXPECT_TRUE(logLines().contains("COM-port 5 not opened"));

  // Retry looks again: the adapter has been plugged in meanwhile (its device is the simulator).
  prompter.clear();
  prompter.queue(PromptButton::Retry);
  // ttyS4 has the fixed number 5, so the second search finds the port asked for. One question in
  // total shows that Retry connected without asking again.
  systemPorts = {{"ttyS4", "sim", false}};
  EXPECT_EQ(core->link.ConnectPort(5), ConnectOutcome::Connected);
  EXPECT_EQ(prompter.prompts().size(), 1u);
  EXPECT_FALSE(core->protocol.NoLink());
}

class RefusedPortTest : public LinkTest {
 protected:
  // Call it before connecting, since it affects only lines made afterwards. The result and the
  // reason are captured by value because callers pass temporaries, while refusingNow is reached
  // through the fixture, so changing it also affects lines already made.
  void refuse(OpenResult how, const LineFailure& reason, bool stuckCts = false) {
    lineWrapper = [=, this](const QString&, std::unique_ptr<SerialLine> line) -> std::unique_ptr<SerialLine> {
      auto refusing = std::make_unique<RefusingLine>(std::move(line), how, reason, refusingNow);
      refusing->ctsStuck = stuckCts;
      return refusing;
    };
  }
  bool refusingNow = true;
};

TEST_F(RefusedPortTest, PortInUseAsksAndRetryConnectsOnceTheOtherProgramLetsGo) {
  start();
  refuse(OpenResult::Busy, {LineProblem::DeviceBusy, "sim", {}});
  int asked = 0;
  // The other program closes the port while the question is up.
  struct ReleasingPrompter : Prompter {
    bool* refusing;
    int* asked;
    QStringList texts;
    PromptButton ask(const Prompt& p) override {
      texts << p.text;
      ++*asked;
      *refusing = false;
      return PromptButton::Retry;
    }
    using Prompter::ask;
  } releasing;
  releasing.refusing = &refusingNow;
  releasing.asked = &asked;
  // A core of its own is needed because this test answers with its own prompter. The observer is
  // shared, so status texts still arrive in status.
  DeviceCore own(paths, clock, releasing, observer,
                 [this](const QString& name, Clock&) -> std::unique_ptr<SerialLine> { return wrapLine(name); });
  EXPECT_EQ(own.link.ConnectDevice("sim"), ConnectOutcome::Connected);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(releasing.texts.value(0), "Choose COM-port (sim) in use.\nLink with registrar is impossible.\nContinue?");
  EXPECT_TRUE(status.lines().contains("Device sim is in use by another program"));
  EXPECT_TRUE(own.RunLinkCheck(5000));
}

TEST_F(RefusedPortTest, RefusedPermissionKeepsTheInUseQuestionAndTellsWhichGroupToJoin) {
  start();
  const QString reason =
      "No permission to open /dev/ttyUSB0: the user must belong to the group \"dialout\" that owns the device";
  // The question is the same as for a busy port. Only the status line tells the two apart, and it
  // names the device and the group from the failure.
  refuse(OpenResult::PermissionDenied, {LineProblem::NoPermission, "/dev/ttyUSB0", "dialout"});
  prompter.queue(PromptButton::Ignore);
  EXPECT_EQ(core->link.ConnectDevice("/dev/ttyUSB0"), ConnectOutcome::GaveUp);
  EXPECT_EQ(onlyPrompt().text, "Choose COM-port (/dev/ttyUSB0) in use.\nLink with registrar is impossible.\nContinue?");
  EXPECT_EQ(status.lines(), QStringList{reason});
  EXPECT_TRUE(core->protocol.NoLink());
  // After giving up there is no link, so the timer stops at its first tick instead of sending
  // commands.
  EXPECT_EQ(core->link.tick(), LinkTick::Stop);
  const QStringList log = logLines();
  EXPECT_TRUE(log.contains("Try open /dev/ttyUSB0"));
  EXPECT_TRUE(log.contains("/dev/ttyUSB0 is not opened!!!"));
}

TEST_F(RefusedPortTest, LineThatKeepsCtsOnWhateverRtsDoesIsReportedAsOff) {
  start();
  // Lets the line open normally, so that the stuck CTS is the only thing wrong. The Ok passed to
  // refuse() is then never returned.
  refusingNow = false;
  refuse(OpenResult::Ok, {}, true);
  prompter.queue(PromptButton::Retry);
  prompter.queue(PromptButton::Ignore);
  EXPECT_EQ(core->link.ConnectDevice("sim"), ConnectOutcome::GaveUp);
  const auto asked = prompter.prompts();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, "sim. Dalvo-2.5 turned off or Fail.\nContinue?");
  EXPECT_TRUE(core->comm.Enabled()) << "Ignore leaves the port open";
  EXPECT_TRUE(core->protocol.NoLink());
  const QStringList log = logLines();
  // There are two attempts, the first and the one after Retry. In each, CTS=1 is right while RTS
  // is on and wrong once RTS is off, which gives two of both messages and no success.
  EXPECT_EQ(log.count("OK, detect CTS=1"), 2);
  EXPECT_EQ(log.count("Detect CTS=1!!!"), 2);
  EXPECT_EQ(log.count("OK, detect CTS=0, device is connected"), 0);
}

TEST_F(LinkTest, InstrumentSwitchedOffIsReportedAndRetryConnectsOnceItIsOn) {
  start();
  simulator->setPowered(false);
  struct PoweringPrompter : Prompter {
    std::shared_ptr<sim::Simulator> simulator;
    QStringList texts;
    PromptButton ask(const Prompt& p) override {
      texts << p.text;
      // The first Retry meets an instrument that is still off, so the question comes a second
      // time. Only then is the power switched on, and the third attempt connects: two questions
      // and two failed detections.
      if (texts.size() == 1) return PromptButton::Retry;  // still off
      simulator->setPowered(true);
      return PromptButton::Retry;
    }
    using Prompter::ask;
  } powering;
  powering.simulator = simulator;
  DeviceCore own(paths, clock, powering, observer,
                 [this](const QString& name, Clock&) -> std::unique_ptr<SerialLine> { return wrapLine(name); });
  // This core writes its own log, so it needs its own set-up call; start() did this only for the
  // fixture's core.
  own.SetUpLog();
  EXPECT_EQ(own.link.ConnectDevice("sim:demo"), ConnectOutcome::Connected);
  EXPECT_EQ(powering.texts, QStringList(2, "sim:demo. Dalvo-2.5 turned off or Fail.\nContinue?"));
  EXPECT_EQ(logLines().count("Detect CTS=0!!!"), 2);
}

TEST_F(LinkTest, LogJoinsLineBreaksStampsEachLineAndStartsANewDayWithAHeader) {
  start();
  PortLog& log = core->log;
  // Breaks at both ends disappear. The "\r\n" in the middle becomes two spaces, one for each
  // character, so the message stays on one stamped line.
  log.LogLine("\r\nfirst\r\nsecond\n");
  clock.advance(24 * 3600 * 1000);
  log.LogLine("next day");
  // The fraction .5 is noon, hence the stamp 12:00:00. Moving on by exactly one day keeps the time
  // and changes only the date, which is what brings the second header.
  const QString date1 = formatDateTime("dd.mm.yyyy", 45000.5), date2 = formatDateTime("dd.mm.yyyy", 45001.5);
  const QByteArray expected = "\r\n========== " + date1.toLatin1() + " ==========\r\n" + "12:00:00 first  second\r\n" +
                              "\r\n========== " + date2.toLatin1() + " ==========\r\n" + "12:00:00 next day\r\n";
  // Compares the whole file, so it also shows that start() writes nothing to the log and that the
  // header comes with the first message.
  EXPECT_EQ(readBytes(paths.debugLog()), expected);
}

TEST_F(LinkTest, NoLogFileUnlessComPortLogIsSomethingOtherThanNo) {
  // The casts give both elements the same type, which the braced list needs. The null pointer
  // stands for a missing key, which has to be deleted because SetUp() has written "Yes".
  for (const char* setting : {static_cast<const char*>("No"), static_cast<const char*>(nullptr)}) {
    IniFile settings(paths.settingsFile());
    if (setting) settings.writeString("Config", "ComPortLog", setting);
    else settings.deleteKey("Config", "ComPortLog");
    makeInstrument("demo");
    core->SetUpLog();
    systemPorts = {{"ttyS0", "/dev/ttyS0", false}};
    // A port search and a connection both write to the log when it is on, so the absence of the
    // file afterwards means something.
    core->link.rebuildPortMenu();
    EXPECT_EQ(core->link.ConnectDevice("sim"), ConnectOutcome::Connected);
    EXPECT_FALSE(QFileInfo::exists(paths.debugLog())) << (setting ? setting : "missing");
  }
}

}  // namespace
