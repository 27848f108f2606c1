// Downloads onto a nearly full disk, at several room sizes, on a real small tmpfs where the
// test may mount one and through the program's write layer otherwise: nothing stored is ever
// shorter than before, a process counts as stored (bookkeeping, "Process readed") only with
// both files complete, and a run after making room stores everything.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "device/acquisition/AcquisitionFixture.h"
#include "model/Language.h"
#include "store/ProcessStore.h"
#include "platform/FileReplacement.h"
#include "support/FullDisk.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

constexpr std::uint8_t Sec = 0x00;

// The disk and the room left on it when the pass starts.
using DiskAndRoom = std::tuple<DiskKind, qint64>;

class FullDiskDownloadTest : public DeviceFixture, public ::testing::WithParamInterface<DiskAndRoom> {
 protected:
  void SetUp() override {
    setLangId(LangEnglish);
    disk = std::make_unique<FullDisk>(std::get<0>(GetParam()), 2 << 20);
    paths = ProgramPaths(disk->path());
  }
  void TearDown() override {
    core.reset();
    disk.reset();
  }
  qint64 room() const { return std::get<1>(GetParam()); }

  // Both files of `p` hold its first `points` samples exactly, or neither file is there.
  bool storedWholeOrNotAtAll(const sim::ProcessTruth& p) {
    if (!QFileInfo::exists(ini(p)) && !QFileInfo::exists(bin(p))) return true;
    return param(p, "Point").toInt() == p.points && readBytes(bin(p)) == instrument().sampleBytes(p, 0, p.points) &&
           ReadComment(ini(p)).startsWith("New process. Downloaded ");
  }

  QStringList leftovers() const {
    QStringList names = temporaries();
    for (const QString& name : QDir(paths.dataDir()).entryList(QDir::Files))
      if (IsReplacementTemporary(name)) names << name;
    for (const QString& name : QDir(paths.root()).entryList(QDir::Files))
      if (IsReplacementTemporary(name)) names << name;
    return names;
  }

  std::unique_ptr<FullDisk> disk;
};

TEST_P(FullDiskDownloadTest, EveryProcessIsStoredWholeOrNotAtAllAndARunWithRoomStoresTheRest) {
  {
    SKIP_UNLESS_DISK(*disk);
    makeInstrument("");
    std::vector<sim::ProcessTruth> processes;
    for (int i = 0; i < 4; ++i)
      processes.push_back(instrument().addProcess(
          {{0, 0, std::uint8_t(8 + i), 3, 2, 24}, Sec | 10, {{0x01, 0, {0, 19, 16}}}, 1500 + 500 * i, std::uint32_t(40 + i)}));
    ASSERT_TRUE(connect());
    QDir().mkpath(paths.dataDir());
    const QByteArray settingsBefore = readBytes(paths.settingsFile());

    disk->fill(room());
    const PassOutcome outcome = tick();
    disk->makeRoom();

    int stored = 0;
    for (const sim::ProcessTruth& p : processes) {
      SCOPED_TRACE(storedBaseName(p).toStdString());
      EXPECT_TRUE(storedWholeOrNotAtAll(p));
      const bool there = QFileInfo::exists(ini(p));
      stored += there;
      const bool registered = !registerKey(QString::number(p.dirBlock)).isEmpty();
      // Registered without its files would keep the process from ever being fetched again.
      if (registered) {
        EXPECT_TRUE(there);
      }
    }
    EXPECT_EQ(status.lines().filter("Process readed").size(), stored);
    EXPECT_GE(readBytes(paths.settingsFile()).size(), settingsBefore.size()) << "the settings never get shorter";
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
    if (stored < 4) {
      EXPECT_EQ(outcome, PassOutcome::WriteFailed);
      EXPECT_EQ(prompter.texts().filter("Can't create data file").size(), 1);
      EXPECT_EQ(status.lines().filter(QRegularExpression("^Can't write file .*: no space left on the disk$")).size(), 1)
          << status.lines().join("\n").toStdString();
    }

    const PassOutcome again = tick();
    EXPECT_TRUE(again == PassOutcome::Completed || again == PassOutcome::NothingNew);
    if (again == PassOutcome::NothingNew) {  // the failed pass already chose the check for new data
      core->acquisition.updateRead();
      EXPECT_EQ(tick(), PassOutcome::Completed);
    }
    for (const sim::ProcessTruth& p : processes) {
      expectStoredAsOnInstrument(p, p.points);
      EXPECT_EQ(registerKey(QString::number(p.dirBlock)), ProcessIdText(p.id));
    }
    EXPECT_TRUE(leftovers().isEmpty());
  }
}

TEST_P(FullDiskDownloadTest, ExtensionOnAFullDiskKeepsTheCommentAndCountsOnlyRowsOnDisk) {
  {
    SKIP_UNLESS_DISK(*disk);
    makeInstrument("");
    const sim::ProcessTruth p =
        instrument().startRecording({{}, Sec | 10, {{0x01, 0, {0, 19, 16}}, {0x33, 0, {84}}}, 10, 77});  // 16 bytes a row
    ASSERT_TRUE(connect());
    ASSERT_EQ(tick(), PassOutcome::Completed);
    ASSERT_TRUE(WriteComment(ini(p), "north wall, sensor 3 re-taped"));
    const QByteArray iniBefore = readBytes(ini(p));

    clock.advance(6000 * 10'000);  // 6000 more rows, 96 000 bytes: more than any room here
    disk->fill(room());
    const PassOutcome outcome = tick();
    disk->makeRoom();
    EXPECT_EQ(outcome, PassOutcome::WriteFailed);
    EXPECT_EQ(ReadComment(ini(p)), "north wall, sensor 3 re-taped");
    EXPECT_GE(readBytes(ini(p)).size(), iniBefore.size()) << "the parameter file is never emptied";
    const int point = param(p, "Point").toInt();
    EXPECT_GE(point, 10);
    EXPECT_EQ(readBytes(bin(p)).left(point * 16), instrument().sampleBytes(p, 0, point)) << "Point counts rows on disk";
    EXPECT_FALSE(status.lines().filter("Can't").isEmpty());

    core->acquisition.updateRead();
    EXPECT_EQ(tick(), PassOutcome::Completed);
    const int live = core->protocol.Params().LivePoints;
    expectStoredAsOnInstrument(p, live);
    EXPECT_EQ(ReadComment(ini(p)), "north wall, sensor 3 re-taped");
  }
}

std::string caseName(const ::testing::TestParamInfo<DiskAndRoom>& info) {
  return diskKindName({std::get<0>(info.param), info.index}) + "_Room" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskDownloadTest,
                         ::testing::Combine(::testing::Values(DiskKind::Real, DiskKind::Simulated),
                                            ::testing::Values(qint64(0), qint64(3000), qint64(12000), qint64(40000))),
                         caseName);

}  // namespace
