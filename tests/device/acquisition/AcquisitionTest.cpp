// The acquisition against the simulated instrument on a virtual clock: which processes a pass
// reads and which it leaves, the bookkeeping, the extension of a recording process, repaired
// dates, cancel and write failures, the minute rhythm, and whole downloads compared byte for
// byte with the instrument's ground truth.
#include <sys/resource.h>

#include <QDir>
#include <csignal>

#include "device/acquisition/AcquisitionFixture.h"
#include "device/acquisition/FlashDump.h"
#include "device/acquisition/ProcessRegister.h"
#include "model/DateTime.h"
#include "model/Language.h"
#include "store/ProcessWriter.h"
#include "support/ScopedLanguage.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// The unit bits of the period byte; the count is or-ed into the low bits. Sec | 10 is a sample
// every ten seconds, Min | 1 one every minute.
constexpr std::uint8_t Sec = 0x00, Min = 0x40;

// A finished process with one adapter. The start fields run from the second up to a two-digit
// year, so {0, 0, 10, 1, 2, 24} is 10:00:00 on 1 February 2024. Each sensor gives a four-byte
// value, so the default pair makes samples of 8 bytes. The last field is derived from sample count
// and hour: 300 samples at 10 o'clock give 310.
sim::ProcessSpec stopped(sim::StartFields start, int samples, std::vector<std::uint8_t> sensors = {0, 19},
                         std::uint8_t period = Sec | 10) {
  return {start, period, {{0x01, 0, std::move(sensors)}}, samples, std::uint32_t(samples + start.hour)};
}

// A process still being recorded, with no start fields given. The second adapter adds one value to
// each sample, so {0, 19, 16} makes four values, 16 bytes, and the default pair makes 12.
sim::ProcessSpec recording(int samples, std::vector<std::uint8_t> sensors = {0, 19}, std::uint8_t period = Sec | 10) {
  return {{}, period, {{0x01, 0, std::move(sensors)}, {0x33, 0, {84}}}, samples, 77};
}

class AcquisitionTest : public DeviceFixture {
 protected:
  // The program's listener sets Russian before each test starts. This member is built after that
  // and switches to English, the language in which the messages below are compared.
  const ScopedLanguage english_{LangEnglish};
  // The blocks the instrument has sent after the first `from` of them. Callers note the length of
  // the list before a tick, which keeps connecting and earlier passes out of the result; `from`
  // must not be greater than the present length.
  std::vector<int> blocksServedSince(std::size_t from) {
    const std::vector<int> all = simulator->served().blockNumbers;
    return {all.begin() + std::ptrdiff_t(from), all.end()};
  }
  // The status lines that contain `part` anywhere, so a count of one also shows that the message
  // was not repeated.
  QStringList statusWith(const QString& part) { return status.lines().filter(part); }
};

TEST_F(AcquisitionTest, OnlyTheProcessNotYetStoredIsReadAndTheBookkeepingFollowsTheDirectory) {
  makeInstrument("");
  const sim::ProcessTruth a = instrument().addProcess(stopped({0, 0, 10, 1, 2, 24}, 300));
  const sim::ProcessTruth b = instrument().addProcess(stopped({0, 0, 11, 1, 2, 24}, 200, {0, 19, 16}));
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  const QByteArray binA = readBytes(bin(a)), binB = readBytes(bin(b));

  // Stale bookkeeping: a's id under a wrong key, and a key for a process long gone.
  IniFile settings(paths.settingsFile());
  // Process a keeps its id in the register but under the wrong block number. The pass must put the
  // key right without downloading a again.
  settings.deleteKey("Register", QString::number(a.dirBlock));
  settings.writeString("Register", "7", ProcessIdText(a.id));
  settings.writeString("Register", "9", "7777");
  const sim::ProcessTruth c = instrument().addProcess(stopped({0, 0, 12, 1, 2, 24}, 120));
  status.clear();
  // Taken just before the tick, so only blocks of the second pass are compared.
  const std::size_t before = simulator->served().blockNumbers.size();
  ASSERT_EQ(tick(), PassOutcome::Completed);

  // Survey of all three headers newest first, then only c: header, type block, data blocks.
  std::vector<int> expected = {c.dirBlock, b.dirBlock, a.dirBlock, c.dirBlock, c.typeBlock};
  // The data blocks follow the type block directly. c has 120 samples of 8 bytes, 960 bytes in
  // all, which take four blocks of 256.
  for (int k = 1; k <= c.dataBlocks(); ++k) expected.push_back(c.typeBlock + k);
  EXPECT_EQ(blocksServedSince(before), expected);
  expectStoredAsOnInstrument(c, 120);
  EXPECT_EQ(readBytes(bin(a)), binA);
  EXPECT_EQ(readBytes(bin(b)), binB);
  EXPECT_EQ(statusWith("Process readed").size(), 1);

  EXPECT_EQ(registerKey(QString::number(a.dirBlock)), ProcessIdText(a.id));
  EXPECT_EQ(registerKey(QString::number(b.dirBlock)), ProcessIdText(b.id));
  EXPECT_EQ(registerKey(QString::number(c.dirBlock)), ProcessIdText(c.id));
  EXPECT_FALSE(settings.hasKey("Register", "7"));
  EXPECT_FALSE(settings.hasKey("Register", "9"));
}

TEST_F(AcquisitionTest, ProcessStoppedSinceItWasStoredWhileRecordingIsWrittenAgainKeepingItsComment) {
  makeInstrument("");
  instrument().addProcess(stopped({0, 0, 9, 1, 2, 24}, 50));
  const sim::ProcessTruth p = instrument().startRecording(recording(5));
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  // Three question marks stand for the stop time as long as the process is recording.
  EXPECT_EQ(param(p, "StopTime"), "???");
  // A running process is registered under Current and not under its block number. Once it has
  // stopped, the missing number makes the pass write it in full.
  EXPECT_EQ(registerKey("Current"), ProcessIdText(p.id));
  EXPECT_FALSE(IniFile(paths.settingsFile()).hasKey("Register", QString::number(p.dirBlock)));
  ASSERT_TRUE(WriteComment(ini(p), "Wall A\r\nnorth side"));

  // Thirty seconds at a ten-second period add three samples to the five. catchUp() comes before
  // the stop so that the instrument has taken them.
  clock.advance(30'000);
  instrument().catchUp();
  instrument().stopRecording();
  // p is a copy made when the recording began, so its sample count is out of date; the truth is
  // fetched again.
  const sim::ProcessTruth now = instrument().processes().back();
  ASSERT_EQ(now.points, 8);
  ASSERT_EQ(tick(), PassOutcome::Completed);

  expectStoredAsOnInstrument(now, 8);
  EXPECT_EQ(ReadStopState(ini(p)), StopState::Stopped);
  const double start = ReadStart(ini(p));
  // The stop time is that of the last sample. Eight samples span seven periods, so it lies 70
  // seconds after the start; times are in days, hence the division by 86400.
  EXPECT_EQ(param(p, "StopTime"), formatDateTime("hh:mm:ss", start + 7 * 10 / 86400.0));
  // The comment was added to the stored file only. Writing the process again must carry it over,
  // line break included.
  EXPECT_EQ(ReadComment(ini(p)), "Wall A\r\nnorth side");
  EXPECT_EQ(registerKey(QString::number(p.dirBlock)), ProcessIdText(p.id));
}

TEST_F(AcquisitionTest, RecordingProcessIsExtendedByItsNewSamplesOnlyEachSeenByTheHookFirst) {
  makeInstrument("");
  const sim::ProcessTruth p = instrument().startRecording(recording(10, {0, 19, 16}));  // 4 values
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  ASSERT_EQ(param(p, "Point"), "10");

  std::vector<int> indices;
  QByteArray hooked;
  core->acquisition.SetSampleHook([&](const quint8* sample, int index) {
    indices.push_back(index);
    // Sixteen bytes are the four values of a sample: three sensors of the first adapter and one of
    // the second.
    hooked += QByteArray(reinterpret_cast<const char*>(sample), 16);
    // When sample 10 is shown, the file may hold samples 0 to 9 at most, which is 160 bytes.
    EXPECT_LE(QFileInfo(bin(p)).size(), qint64(index) * 16) << "the hook runs before the sample is stored";
  });
  // Forty seconds bring four more samples, with indices 10 to 13.
  clock.advance(40'000);
  const std::size_t before = simulator->served().blockNumbers.size();
  ASSERT_EQ(tick(), PassOutcome::Completed);
  ASSERT_EQ(core->protocol.Params().LivePoints, 14);

  EXPECT_EQ(indices, (std::vector<int>{10, 11, 12, 13}));
  EXPECT_EQ(hooked, instrument().sampleBytes(p, 10, 4));
  expectStoredAsOnInstrument(p, 14);
  EXPECT_EQ(param(p, "StopTime"), "???");
  // Samples 10 ... 13 lie in the first data block: it is the only data read again.
  EXPECT_EQ(blocksServedSince(before), (std::vector<int>{p.dirBlock, p.dirBlock, p.typeBlock + 1}));
  // The table is indexed by adapter and then by sensor, both from zero: the third sensor of the
  // first adapter is 16, the only one of the second is 84.
  EXPECT_EQ(core->acquisition.LiveTypeTable().Codes[0][2], 16);
  EXPECT_EQ(core->acquisition.LiveTypeTable().Codes[1][0], 84);
}

TEST_F(AcquisitionTest, RecordingWithoutASampleIsStoredEmptyAndLaterExtendedFromItsFirstSample) {
  makeInstrument("");
  const sim::ProcessTruth p = instrument().startRecording(recording(0, {0, 19}, Min | 1));
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  EXPECT_EQ(param(p, "Point"), "0");
  EXPECT_EQ(param(p, "StopTime"), "???");
  // The .bin must exist even with no samples, so that the store has a complete pair that later
  // ticks can extend.
  EXPECT_TRUE(QFileInfo::exists(bin(p)));
  EXPECT_EQ(QFileInfo(bin(p)).size(), 0);

  // Three minutes at one sample a minute.
  clock.advance(3 * 60'000);
  ASSERT_EQ(tick(), PassOutcome::Completed);
  ASSERT_EQ(core->protocol.Params().LivePoints, 3);
  expectStoredAsOnInstrument(p, 3);
}

TEST_F(AcquisitionTest, ImpossibleHeaderDatesAreRepairedAndDoNotStopThePass) {
  struct Case {
    sim::StartFields start;
    const char* base;
    int day, month, year;
  };
  // A month outside 1 to 12 becomes January. A day of 0 becomes the 1st, and a day past the end of
  // the month becomes its last day, with leap years counted.
  const Case cases[] = {
      {{59, 59, 23, 31, 0, 20}, "200131_2359", 31, 1, 2020},  // month 0 -> January
      {{0, 30, 8, 31, 4, 21}, "210430_0830", 30, 4, 2021},    // 31 April -> 30 April
      {{0, 0, 0, 0, 13, 22}, "220101_0000", 1, 1, 2022},      // day 0, month 13
      {{0, 0, 12, 30, 2, 24}, "240229_1200", 29, 2, 2024},    // 30 February of a leap year
      {{0, 0, 12, 29, 2, 23}, "230228_1200", 28, 2, 2023},
  };
  makeInstrument("");
  for (const Case& c : cases) instrument().addProcess(stopped(c.start, 30));
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    IniFile stored(data(QString(c.base) + ".ini"));
    EXPECT_EQ(stored.readInteger(params::kProcessSection, "StartDay", 0), c.day);
    EXPECT_EQ(stored.readInteger(params::kProcessSection, "StartMonth", 0), c.month);
    EXPECT_EQ(stored.readInteger(params::kProcessSection, "StartYear", 0), c.year);
    // The repair touches the date only; all 30 samples of 8 bytes are still stored.
    EXPECT_EQ(QFileInfo(data(QString(c.base) + ".bin")).size(), 30 * 8);
  }
  // The message shows the repaired date, as the file name does.
  EXPECT_EQ(statusWith("Process readed \"31 january 2020, 23:59\"").size(), 1);
}

TEST_F(AcquisitionTest, SamplesStraddlingBlocksAreJoined) {
  makeInstrument("");
  // 12-byte samples: sample 21 covers stream bytes 252 ... 263, the last four bytes of the
  // first data block and the first eight of the second.
  const sim::ProcessTruth p = instrument().addProcess(stopped({0, 0, 7, 3, 3, 24}, 100, {0, 19, 16}));
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  expectStoredAsOnInstrument(p, 100);
  // The 1200 bytes have inner block edges at 256, 512, 768 and 1024. The one at 768 falls between
  // two samples, the others cut one; this checks the first that is cut.
  EXPECT_EQ(readBytes(bin(p)).mid(21 * 12, 12), instrument().sampleBytes(p, 21, 1));
}

TEST_F(AcquisitionTest, CancelDuringAFullWriteLeavesNoTemporaryAndTheOldPairUntouched) {
  makeInstrument("");
  // 4000 samples of 16 bytes fill 250 blocks, so a cancel at 40 comes well inside the data.
  const sim::ProcessTruth p = instrument().addProcess(stopped({0, 0, 6, 5, 5, 24}, 4000, {0, 19, 16, 130}));
  ASSERT_TRUE(connect());
  // Nothing has been read yet, so the folder for the planted pair is made here.
  QDir().mkpath(paths.dataDir());
  const QByteArray oldIni = "[ProcParam]\r\nStartTime=06:00:00\r\n[Note]\r\nComment=keep me\r\n";
  // An old pair that the register doesn't know. It makes the pass read the process in full, and it
  // must survive until the new pair is complete.
  writeBytes(ini(p), oldIni);
  writeBytes(bin(p), "old samples");
  int cancelledAt = 0;
  observer.onAdvance = [&](int progress) {
    // The callback runs inside the tick, between blocks. It tests for equality, so the cancel is
    // asked for once.
    if (progress == 40) {
      cancelledAt = progress;
      core->acquisition.cancel();
    }
  };
  EXPECT_EQ(tick(), PassOutcome::Cancelled);
  EXPECT_EQ(cancelledAt, 40);
  EXPECT_LT(observer.progress, 45) << "the pass stops at the next block";
  EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(", ").toStdString();
  EXPECT_EQ(readBytes(ini(p)), oldIni);
  EXPECT_EQ(readBytes(bin(p)), "old samples");
  EXPECT_EQ(statusWith("Pressed the cancel button").size(), 1);
  EXPECT_EQ(observer.finishes, 1);
  EXPECT_EQ(core->acquisition.Mode(), ReadMode::ReadProcesses) << "the next tick reads again";

  // Without this the second tick would pass 40 again and cancel itself.
  observer.onAdvance = nullptr;
  ASSERT_EQ(tick(), PassOutcome::Completed);
  expectStoredAsOnInstrument(p, 4000);
  // The comment comes from the planted .ini, the one thing kept from the old pair.
  EXPECT_EQ(ReadComment(ini(p)), "keep me");
}

TEST_F(AcquisitionTest, AStopRequestedBeforeACommandStartsEndsEveryPassAtOnce) {
  // A termination signal that arrives while the program is still connecting: the pass, which
  // clears the cancel button's flag when it starts, must not clear the stop.
  makeInstrument("");
  const sim::ProcessTruth p = instrument().addProcess(stopped({0, 0, 6, 5, 5, 24}, 4000));
  ASSERT_TRUE(connect());
  // Unlike cancel(), this request outlives the start of a pass, so one call has to end all three
  // ticks below.
  core->protocol.RequestStop();
  EXPECT_EQ(tick(), PassOutcome::Cancelled);
  // retryRead() and flashRead() each prepare another kind of pass; neither may drop the stop.
  core->acquisition.retryRead();
  EXPECT_EQ(tick(), PassOutcome::Cancelled);
  core->acquisition.flashRead();
  EXPECT_EQ(tick(), PassOutcome::Cancelled);
  EXPECT_LT(observer.progress, 2) << "no data block is read";
  EXPECT_FALSE(QFileInfo::exists(ini(p)));
  EXPECT_FALSE(QFileInfo::exists(paths.flashDump()));
  EXPECT_TRUE(temporaries().isEmpty());
}

TEST_F(AcquisitionTest, TicksKeepAOneMinuteRhythmFromTheStartOfEachTick) {
  sim::SimulatorOptions paced;
  paced.pace = true;  // every byte takes its line time on the virtual clock
  makeInstrument("", paced);
  // 16000 samples of 16 bytes are 256000 bytes.
  instrument().addProcess(stopped({0, 0, 5, 1, 1, 24}, 64 * 1000 / 4, {0, 19, 16, 130}));  // 1000 blocks
  ASSERT_TRUE(connect());
  // connect() has already called this once; here only the returned delay in milliseconds matters.
  EXPECT_EQ(core->acquisition.StartAfterLink(), 1000) << "the first tick comes a second after the parameters";

  qint64 began = clock.elapsedMs();
  ASSERT_EQ(tick(), PassOutcome::Completed);
  const qint64 longTick = clock.elapsedMs() - began;
  // 256000 bytes at ten bits each take about 67 seconds on the line, before headers and requests
  // are counted.
  ASSERT_GT(longTick, 60'000) << "a thousand blocks take over a minute at 38 400 bit/s";
  ASSERT_LT(longTick, 120'000);
  // The tick ran past its first minute, so the next one is due two minutes after it began. A tick
  // of 70 seconds would leave a wait of 50.
  EXPECT_EQ(lastInterval, 120'000 - longTick);

  began = clock.elapsedMs();
  ASSERT_EQ(tick(), PassOutcome::NothingNew);
  const qint64 shortTick = clock.elapsedMs() - began;
  EXPECT_GT(shortTick, 0);
  // Within the minute the wait is what remains of it: a tick of 400 ms would give 59600.
  EXPECT_EQ(lastInterval, 60'000 - shortTick);
}

// Limits the size of files this process may write, so that writing runs into a real error
// part-way, as on a full disk.
class FileSizeLimit {
 public:
  // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write itself fails and the program's own error handling runs.
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    set(bytes);
  }
  // Restores the limit even when an assertion leaves the test early, so later tests can write
  // again.
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
  // Only the soft limit is lowered, and never set above the hard one. An ordinary process may
  // raise a soft limit again, which lift() depends on.
  void set(rlim_t bytes) {
    rlimit limit = old_;
    limit.rlim_cur = std::min(bytes, old_.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  void lift() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

// Answers the file question with Retry after making room, or with Cancel.
class RoomMakingPrompter final : public Prompter {
 public:
  // Must be set before the first question, since calling an empty std::function throws.
  std::function<PromptButton()> answer;
  QStringList texts;
  PromptButton ask(const Prompt& prompt) override {
    texts << prompt.text;
    return answer();
  }
  using Prompter::ask;
};

class WriteFailureTest : public AcquisitionTest {
 protected:
  void SetUp() override {
    AcquisitionTest::SetUp();
    makeInstrument("");
    // That is almost three times the 64 KiB limit of the tests below, so writing fails after part
    // of the data has been stored.
    p = instrument().addProcess(stopped({0, 0, 4, 2, 2, 24}, 12000, {0, 19, 16, 130}));  // 192 000 bytes
    core.reset();
    // makeInstrument() gave the core the scripted prompter. It is built again on the same
    // simulator with `files` answering, and before connect(), because the link belongs to the
    // core.
    core.emplace(paths, clock, files, observer,
                 [this](const QString& name, Clock&) -> std::unique_ptr<SerialLine> { return wrapLine(name); },
                 [this] { return systemPorts; });
    ASSERT_TRUE(connect());
    QDir().mkpath(paths.dataDir());
    writeBytes(ini(p), oldIni);
    writeBytes(bin(p), "old samples");
  }
  const QByteArray oldIni = "[ProcParam]\r\nStartTime=04:00:00\r\n[Note]\r\nComment=keep me\r\n";
  RoomMakingPrompter files;
  sim::ProcessTruth p;
};

// The error comes in the middle of the samples, when the temporaries already exist. Cancel must
// remove them and leave the planted pair as it was.
TEST_F(WriteFailureTest, FullDiskMidWayCancelledRemovesTheTemporariesAndKeepsTheOldPair) {
  FileSizeLimit limit(64 * 1024);
  files.answer = [] { return PromptButton::Cancel; };
  EXPECT_EQ(tick(), PassOutcome::WriteFailed);
  limit.lift();
  // Asserted and not just expected, because the next line indexes the list.
  ASSERT_EQ(files.texts.size(), 1);
  EXPECT_EQ(files.texts[0], "Can't create data file. It may be no free space or disk is write protected");
  EXPECT_TRUE(temporaries().isEmpty());
  EXPECT_EQ(readBytes(ini(p)), oldIni);
  EXPECT_EQ(readBytes(bin(p)), "old samples");
  // A failed write puts the mode back to looking for new data, while a cancelled pass stays in
  // ReadProcesses.
  EXPECT_EQ(core->acquisition.Mode(), ReadMode::CheckNewData);
  // An entry here would mark the process as stored although its new data never reached the disk.
  EXPECT_FALSE(IniFile(paths.settingsFile()).hasKey("Register", QString::number(p.dirBlock)));
}

TEST_F(WriteFailureTest, FullDiskMidWayRetriedAfterMakingRoomStoresTheWholeProcess) {
  FileSizeLimit limit(64 * 1024);
  // The limit is lifted inside the answer, before Retry is returned, so the repeated attempt finds
  // room. A single question in the record shows that it succeeded.
  files.answer = [&] {
    limit.lift();
    return PromptButton::Retry;
  };
  EXPECT_EQ(tick(), PassOutcome::Completed);
  EXPECT_EQ(files.texts.size(), 1);
  expectStoredAsOnInstrument(p, 12000);
  EXPECT_EQ(ReadComment(ini(p)), "keep me");
  EXPECT_TRUE(temporaries().isEmpty());
}

TEST_F(AcquisitionTest, InterruptedRecordingStoresWhatItsDataBlocksHoldAndNoErasedSamples) {
  makeInstrument("");
  // 21 samples of 16 bytes are 336 bytes: one full block and 80 bytes of the second. The other 176
  // bytes of that block would read as eleven more samples if erased flash were taken for data.
  const sim::ProcessTruth cut = instrument().startRecording(recording(21, {0, 19, 16}));  // 4 values
  const sim::ProcessTruth next = instrument().addProcess(stopped({0, 0, 8, 1, 3, 25}, 40));
  // The instrument lost power while recording: the header never got its sample count.
  sim::Block& header = instrument().flash().block(cut.dirBlock);
  // The sample count is in bytes 16 and 17, and 0xFF is what erased flash holds. The block is
  // changed directly, so `cut` still has the true values to compare with.
  header[16] = header[17] = 0xFF;
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);

  expectStoredAsOnInstrument(cut, 21);
  EXPECT_EQ(ReadStopState(ini(cut)), StopState::Stopped);
  // With no stop recorded, the time is worked out from the samples found: 21 of them end 20
  // periods after the start.
  EXPECT_EQ(param(cut, "StopTime"), formatDateTime("hh:mm:ss", ReadStart(ini(cut)) + 20 * 10 / 86400.0));
  // It is registered by block number like any stopped process, not as the current one.
  EXPECT_EQ(registerKey(QString::number(cut.dirBlock)), ProcessIdText(cut.id));
  expectStoredAsOnInstrument(next, 40);
}

TEST_F(AcquisitionTest, HeaderWithImpossibleSampleSizeIsLeftOutWithAMessage) {
  makeInstrument("");
  const sim::ProcessTruth bad = instrument().addProcess(stopped({0, 0, 8, 1, 3, 25}, 10));
  const sim::ProcessTruth good = instrument().addProcess(stopped({0, 0, 9, 1, 3, 25}, 10));
  sim::Block& header = instrument().flash().block(bad.dirBlock);
  // The low byte comes first: 0x2C is 44, and 0x01 adds 256.
  header[18] = 0x2C;  // ValuesPerSample 300: more than 32 adapters of 8 sensors
  header[19] = 0x01;
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  EXPECT_FALSE(QFileInfo::exists(ini(bad)));
  // One damaged header must not cost the other process its download.
  expectStoredAsOnInstrument(good, 10);
  EXPECT_EQ(statusWith("damaged header").size(), 1);
}

TEST_F(AcquisitionTest, LostLinkDuringTheSurveyIsReportedAndTheNextTickReadsEverything) {
  makeInstrument("demo");
  ASSERT_TRUE(connect());
  // Power goes off after connecting, so the loss shows in the first requests of the pass.
  simulator->setPowered(false);
  EXPECT_EQ(tick(), PassOutcome::LinkLost);
  EXPECT_EQ(statusWith("Check Connection").size(), 1);
  EXPECT_EQ(status.lines().last(), "Complete reading of data from the device. The selected COM-port does not exist");
  EXPECT_TRUE(QDir(paths.dataDir()).entryList({"*.ini"}).isEmpty());

  simulator->setPowered(true);
  ASSERT_EQ(tick(), PassOutcome::Completed);
  // For the recording process the number of samples is the live count the pass took from the
  // instrument; for the others it is their own.
  for (const sim::ProcessTruth& p : instrument().processes())
    expectStoredAsOnInstrument(p, p.recording ? core->protocol.Params().LivePoints : p.points);
}

TEST_F(AcquisitionTest, RetryReadForgetsTheBookkeepingAndReadsEverythingAgain) {
  makeInstrument("demo");
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  EXPECT_EQ(tick(), PassOutcome::NothingNew) << "the recording took no sample within the tick";
  status.clear();
  // The return value is the delay to the next tick in milliseconds. The reading itself happens in
  // that tick.
  ASSERT_EQ(core->acquisition.retryRead(), 100);
  EXPECT_EQ(status.lines(), QStringList{"Full readout of Data from the Device"});
  IniFile settings(paths.settingsFile());
  // Only the keys of finished processes are dropped. Current stays, so the recording is extended
  // and not read anew.
  EXPECT_EQ(settings.sectionKeys("Register"), QStringList{"Current"});
  ASSERT_EQ(tick(), PassOutcome::Completed);
  EXPECT_EQ(statusWith("Process readed").size(), 3) << "the recording, extended, is no new read";
}

TEST_F(AcquisitionTest, WrappedMemoryIsDownloadedByteForByte) {
  makeInstrument("wrap");
  ASSERT_TRUE(connect());
  ASSERT_EQ(tick(), PassOutcome::Completed);
  const int live = core->protocol.Params().LivePoints;
  ASSERT_EQ(instrument().processes().size(), 20u);
  for (const sim::ProcessTruth& p : instrument().processes()) expectStoredAsOnInstrument(p, p.recording ? live : p.points);
  // Twenty .ini files for twenty processes also show that no two shared a name and overwrote each
  // other.
  EXPECT_EQ(QDir(paths.dataDir()).entryList({"*.ini"}).size(), 20);
  EXPECT_TRUE(temporaries().isEmpty());
  EXPECT_EQ(observer.progress, observer.progressMax) << "progress counts every block read";
}

TEST_F(AcquisitionTest, DownloadThroughOnePercentDamagedRepliesIsStillByteForByte) {
  sim::SimulatorOptions noisy;
  // One reply in a hundred is damaged; the fixed seed makes each run meet the same faults.
  noisy.faults.rate = 0.01;
  noisy.faults.seed = 42;
  makeInstrument("wrap", noisy);
  ASSERT_TRUE(connect());
  // A reply given up for good marks the link lost; the next tick goes on where it stopped.
  PassOutcome outcome = tick();
  // Up to five more ticks are allowed, and only for a lost link. Any other outcome ends the loop
  // and is judged below.
  for (int i = 0; i < 5 && outcome == PassOutcome::LinkLost; ++i) outcome = tick();
  ASSERT_EQ(outcome, PassOutcome::Completed);
  const sim::FaultCounts faults = simulator->faults().counts();
  // Shows that the download really met faults, without which the comparison would prove little.
  EXPECT_GT(faults.dropped + faults.corrupted + faults.truncated + faults.delayed, 10);
  const int live = core->protocol.Params().LivePoints;
  for (const sim::ProcessTruth& p : instrument().processes()) expectStoredAsOnInstrument(p, p.recording ? live : p.points);
  EXPECT_TRUE(temporaries().isEmpty());
}

TEST_F(AcquisitionTest, FlashDumpHoldsEveryBlockInOrderAndACancelledOneLeavesNoFile) {
  makeInstrument("big");
  ASSERT_TRUE(connect());
  ASSERT_EQ(core->acquisition.flashRead(), 100);
  ASSERT_EQ(tick(), PassOutcome::Completed);
  EXPECT_EQ(status.lines().last(), "Reading of Flash-memory from the device");
  const QByteArray dump = readBytes(paths.flashDump());
  ASSERT_EQ(dump.size(), FlashBlockCount * 256);
  // Every 97th block is compared, block b at byte b * 256, so block 97 at 24832. A block missing
  // or out of place would shift those after it.
  for (int b = 0; b < FlashBlockCount; b += 97) {
    const sim::Block& block = instrument().block(b);
    ASSERT_EQ(dump.mid(b * 256, 256), QByteArray(reinterpret_cast<const char*>(block.data()), 256)) << b;
  }
  // The dump lasts for one pass, after which ticks look for new data again.
  EXPECT_EQ(core->acquisition.Mode(), ReadMode::CheckNewData);

  ASSERT_EQ(core->acquisition.flashRead(), 100);
  // The dump reports its progress as absolute positions, so the cancel hangs on onSet and not on
  // onAdvance.
  observer.onSet = [&](int position) {
    if (position == 160) core->acquisition.cancel();
  };
  EXPECT_EQ(tick(), PassOutcome::Cancelled);
  EXPECT_EQ(observer.progress, 160);
  // The complete dump of the first pass is gone as well. A cancelled dump doesn't keep the old
  // file, unlike a cancelled process download.
  EXPECT_FALSE(QFileInfo::exists(paths.flashDump()));
}

}  // namespace
