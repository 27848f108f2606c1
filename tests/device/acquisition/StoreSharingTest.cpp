// One store, several programs: a second download into the same folder while the first writes
// (the second waits for the store's lock or leaves the store alone), a list or a start of the
// window meanwhile, a second instrument whose process ids repeat the first one's, and the
// bookkeeping a full disk cost. What either program reported as stored is always what is stored.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "device/acquisition/AcquisitionFixture.h"
#include "platform/WriteLayer.h"
#include "store/ProcessList.h"
#include "store/StoreLock.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

constexpr std::uint8_t Sec = 0x00;

// Another program on the same program folder with an instrument of its own (same processes).
struct OtherProgram {
  OtherProgram(const ProgramPaths& paths, Clock& clock, const std::function<void(sim::Instrument&)>& build)
      : simulator(std::make_shared<sim::Simulator>(clock, std::make_unique<sim::Instrument>(clock))),
        observer(status),
        core(paths, clock, prompter, observer, [this](const QString& name, Clock&) -> std::unique_ptr<SerialLine> {
          return std::make_unique<sim::SimulatorLine>(simulator, name);
        }) {
    build(simulator->instrument());
  }
  bool connect() {
    return core.link.ConnectDevice("sim") == ConnectOutcome::Connected && core.RunLinkCheck(20000) &&
           (core.acquisition.StartAfterLink(), true);
  }
  PassOutcome tick() {
    core.acquisition.tick();
    return core.acquisition.LastOutcome();
  }

  std::shared_ptr<sim::Simulator> simulator;
  ScriptedPrompter prompter;
  RecordingStatusSink status;
  RecordingDeviceObserver observer;
  DeviceCore core;
};

// Runs `interlude` once, in the middle of the first program's sample file: before the
// `writes`-th write into it, a temporary of a sample file (the interlude's own writes pass
// untouched).
class InTheMiddleOfAWrite {
 public:
  InTheMiddleOfAWrite(int writes, std::function<void()> interlude) {
    writelayer::FaultPlan plan;
    plan.beforeStep = [this, writes, interlude = std::move(interlude)](WriteStep step, const QString& path) {
      if (running_ || done_ || step != WriteStep::Write || !path.contains(".b")) return true;
      if (++seen_ < writes) return true;
      running_ = true;
      interlude();
      running_ = false;
      done_ = true;
      return true;
    };
    faults_.emplace(std::move(plan));
  }
  bool happened() const { return done_; }

 private:
  int seen_ = 0;
  bool running_ = false, done_ = false;
  std::optional<writelayer::ScopedFaults> faults_;
};

struct StoreSharingTest : DeviceFixture {
  void SetUp() override { setLangId(LangEnglish); }
  void TearDown() override { setLangId(LangRussian); }

  // Two stopped processes of 6000 samples of three values: about 280 data blocks each, whose
  // sample file is written in several pieces.
  static void twoProcesses(sim::Instrument& in) {
    for (int i = 0; i < 2; ++i)
      in.addProcess({{0, 0, std::uint8_t(8 + i), 3, 2, 24}, Sec | 10, {{0x01, 0, {0, 19, 16}}}, 6000, std::uint32_t(40 + i)});
  }
  // Every process the instrument holds is stored byte for byte and registered.
  void expectAllStored() {
    for (const sim::ProcessTruth& p : instrument().processes()) {
      expectStoredAsOnInstrument(p, p.points);
      EXPECT_EQ(registerKey(QString::number(p.dirBlock)), ProcessIdText(p.id));
    }
  }
  // This program and another one, each connected to an instrument holding the same two
  // processes.
  std::unique_ptr<OtherProgram> connectTwoPrograms() {
    makeInstrument("");
    twoProcesses(instrument());
    EXPECT_TRUE(connect());
    auto other = std::make_unique<OtherProgram>(paths, clock, twoProcesses);
    EXPECT_TRUE(other->connect());
    return other;
  }
  QStringList filesLeft() const {
    QStringList names;
    for (const QString& name : QDir(paths.dataDir()).entryList(QDir::Files | QDir::Hidden))
      if (!name.endsWith(".ini") && !name.endsWith(".bin")) names << name;
    return names;
  }
};

}  // namespace

TEST_F(StoreSharingTest, ASecondDownloadMeanwhileLeavesTheStoreToTheFirst) {
  const std::unique_ptr<OtherProgram> other = connectTwoPrograms();
  OtherProgram& second = *other;

  PassOutcome secondOutcome = PassOutcome::None;
  InTheMiddleOfAWrite middle(1, [&] { secondOutcome = second.tick(); });
  EXPECT_EQ(tick(), PassOutcome::Completed) << status.lines().join("\n").toStdString();
  ASSERT_TRUE(middle.happened());
  EXPECT_EQ(secondOutcome, PassOutcome::StoreBusy);
  // Both programs are this test's process: the holder is named as the program itself.
  EXPECT_EQ(second.status.lines().filter("The process store is in use by this program's download: "
                                         "no process was read from the instrument").size(),
            1)
      << second.status.lines().join("\n").toStdString();
  EXPECT_TRUE(second.status.lines().filter("Complete reading").isEmpty()) << "a pass kept out reads nothing";
  EXPECT_EQ(status.lines().filter("Process readed").size(), 2);
  expectAllStored();
  EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(", ").toStdString();

  // Its next pass finds everything stored by the first.
  EXPECT_EQ(second.tick(), PassOutcome::Completed);
  EXPECT_TRUE(second.status.lines().filter("Process readed").isEmpty());
  expectAllStored();
}

// The second program stopped (Ctrl+C) while the first writes: nothing of the first's goes.
TEST_F(StoreSharingTest, ASecondDownloadCancelledMeanwhileTakesNothingOfTheFirsts) {
  const std::unique_ptr<OtherProgram> other = connectTwoPrograms();
  OtherProgram& second = *other;
  second.observer.onAdvance = [&](int blocks) {
    if (blocks > 40) second.core.acquisition.cancel();
  };
  InTheMiddleOfAWrite middle(1, [&] { second.tick(); });
  EXPECT_EQ(tick(), PassOutcome::Completed) << status.lines().join("\n").toStdString();
  ASSERT_TRUE(middle.happened());
  EXPECT_EQ(status.lines().filter("Process readed").size(), 2);
  EXPECT_TRUE(status.lines().filter("Can't").isEmpty()) << status.lines().join("\n").toStdString();
  expectAllStored();
  EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(", ").toStdString();
}

// dalvo-cli list, or the window program starting, while a download writes: neither touches the
// download's files.
TEST_F(StoreSharingTest, AListOrAWindowStartDuringADownloadLeavesItsFilesAlone) {
  makeInstrument("");
  twoProcesses(instrument());
  ASSERT_TRUE(connect());
  QStringList listed;
  StoreLock::Outcome windowStart = StoreLock::Outcome::Locked;
  InTheMiddleOfAWrite middle(1, [&] {
    listed = BuildProcessList(paths.dataDir(), TextContext{LangEnglish, {}, {}}).fileNames;
    StoreLock startingWindow(paths);
    windowStart = startingWindow.tryLock();
  });
  EXPECT_EQ(tick(), PassOutcome::Completed) << status.lines().join("\n").toStdString();
  ASSERT_TRUE(middle.happened());
  EXPECT_EQ(windowStart, StoreLock::Outcome::InUse) << "the window leaves a store at work alone";
  EXPECT_TRUE(listed.isEmpty()) << "the process being written is not listed before it is whole";
  EXPECT_TRUE(status.lines().filter("Can't").isEmpty()) << status.lines().join("\n").toStdString();
  expectAllStored();
}

// Two instruments read into one store: process ids are each instrument's own, so the second's
// first process carries the id the first's had, at the same directory block.
TEST_F(StoreSharingTest, EveryProcessOfASecondInstrumentArrivesThoughItsIdsRepeat) {
  makeInstrument("");
  const sim::ProcessTruth first =
      instrument().addProcess({{0, 30, 9, 12, 2, 24}, Sec | 10, {{0x01, 0, {0, 19}}}, 300, 11});
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);

  makeInstrument("");  // the other instrument on the same port
  const sim::ProcessTruth other =
      instrument().addProcess({{0, 5, 14, 4, 3, 24}, Sec | 10, {{0x02, 0, {4, 4, 4}}}, 500, 12});
  ASSERT_EQ(other.id, first.id);
  ASSERT_EQ(other.dirBlock, first.dirBlock);
  ASSERT_TRUE(connect());
  status.clear();
  ASSERT_EQ(tick(), PassOutcome::Completed);
  EXPECT_EQ(status.lines().filter("Process readed").size(), 1) << status.lines().join("\n").toStdString();
  expectStoredAsOnInstrument(other, other.points);
  EXPECT_TRUE(QFileInfo::exists(ini(first))) << "the first instrument's process stays";

  // A registered process whose pair was deleted is read again as well.
  ASSERT_TRUE(DeleteProcess(ini(other)).isEmpty());
  core->acquisition.updateRead();
  status.clear();
  ASSERT_EQ(tick(), PassOutcome::Completed);
  EXPECT_EQ(status.lines().filter("Process readed").size(), 1);
  expectStoredAsOnInstrument(other, other.points);
}

// Dalvo25.ini could not be written while the processes were stored (a full disk): the
// bookkeeping held in memory reaches the file with the next pass, "Current" included, though
// that pass only extends the recording process.
TEST_F(StoreSharingTest, BookkeepingAFullDiskKeptFromTheSettingsIsWrittenByTheNextPass) {
  makeInstrument("");
  const sim::ProcessTruth stopped =
      instrument().addProcess({{0, 0, 7, 1, 3, 24}, Sec | 10, {{0x01, 0, {0, 19}}}, 200, 21});
  const sim::ProcessTruth recording = instrument().startRecording({{}, Sec | 10, {{0x01, 0, {0, 19}}}, 20, 22});
  ASSERT_TRUE(connect());
  IniFile settings(paths.settingsFile());  // the window keeps its settings open all along
  {
    writelayer::FaultPlan plan;
    plan.failingStep = WriteStep::Write;
    plan.stepError = ENOSPC;
    plan.failingPathPart = "Dalvo25.ini";
    writelayer::ScopedFaults fullForTheSettings(plan);
    ASSERT_EQ(tick(), PassOutcome::Completed);
  }
  ASSERT_TRUE(QFileInfo::exists(ini(stopped)) && QFileInfo::exists(ini(recording)));
  ASSERT_FALSE(readBytes(paths.settingsFile()).contains("[Register]")) << "the fault really hit the settings";

  clock.advance(5 * 10'000);  // five more samples: the next pass extends the recording
  core->acquisition.updateRead();
  ASSERT_EQ(tick(), PassOutcome::Completed);
  const QByteArray onDisk = readBytes(paths.settingsFile());
  EXPECT_TRUE(onDisk.contains(QString("%1=%2").arg(stopped.dirBlock).arg(ProcessIdText(stopped.id)).toLatin1()))
      << onDisk.toStdString();
  EXPECT_TRUE(onDisk.contains(("Current=" + ProcessIdText(recording.id)).toLatin1())) << onDisk.toStdString();
}

// Without anything holding the settings open the change is gone with the failed write: the next
// pass finds "Current" missing and writes it again.
TEST_F(StoreSharingTest, AMissingCurrentKeyIsWrittenAgainByThePassThatExtends) {
  makeInstrument("");
  const sim::ProcessTruth recording = instrument().startRecording({{}, Sec | 10, {{0x01, 0, {0, 19}}}, 20, 22});
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  ASSERT_TRUE(IniFile(paths.settingsFile()).deleteKey("Register", "Current"));
  clock.advance(5 * 10'000);
  core->acquisition.updateRead();
  ASSERT_EQ(tick(), PassOutcome::Completed);
  EXPECT_EQ(registerKey("Current"), ProcessIdText(recording.id));
}
