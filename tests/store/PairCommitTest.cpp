// Replacing a stored pair stopped at every step, as a kill or a power cut would stop it (the
// write layer's stop: that step and everything after it never happens): until the next holder
// of the store's lock comes, a torn pair is never left without its commit record; once it has
// come, the store holds the old pair or the new one, whole, and nothing else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "model/DateTime.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/WriteLayer.h"
#include "store/PairCommit.h"
#include "store/ProcessExport.h"
#include "store/ProcessStore.h"
#include "store/ProcessWriter.h"
#include "store/StoreRecovery.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// The old pair: two channels, three samples, the user's comment.
const char kOldParams[] =
    "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\nStopTime=09:30:20\n"
    "StopDay=14\nStopMonth=5\nStopYear=2020\nPoint=3\nPeriod=10 sec\nAdapter01=0,4,19\n[Note]\nComment=old wall\n";
// The new one: one channel (another layout: read with the old parameter file, its rows would be
// cut wrongly), five samples.
const char kNewParams[] =
    "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\nStopTime=09:30:40\n"
    "StopDay=14\nStopMonth=5\nStopYear=2020\nPoint=5\nPeriod=10 sec\nAdapter01=0,4\n[Note]\nComment=new wall\n";

struct PairCommitTest : ::testing::Test {
  TempDir home;
  QString data = home.path() + "/Data";
  QString ini = data + "/200514_0930.ini";
  QString bin = data + "/200514_0930.bin";
  const QByteArray oldSamples = floatBytes({1, 2, 3, 4, 5, 6});
  const QByteArray newSamples = floatBytes({7, 8, 9, 10, 11});

  void SetUp() override {
    setLangId(LangEnglish);
    writeProcess(data, "200514_0930", QString::fromUtf8(kOldParams), oldSamples);
  }
  void TearDown() override { setLangId(LangRussian); }

  enum class Pair { Old, New, Torn };
  // Which pair the store holds: a parameter file and a sample file of one write, or a mix.
  Pair pairOnDisk() const {
    const int point = IniFile(ini).readInteger("ProcParam", "Point", -1);
    const QByteArray samples = readBytes(bin);
    if (point == 3 && samples == oldSamples) return Pair::Old;
    if (point == 5 && samples == newSamples) return Pair::New;
    return Pair::Torn;
  }
  QStringList filesInData() const { return QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  // Runs `write` stopped before its step number `stopAt` (counted from 0); false when the write
  // took fewer steps, so that no stop happened.
  static bool stoppedAt(int stopAt, const std::function<void()>& write, QString* where = nullptr) {
    writelayer::FaultPlan plan;
    int taken = 0;
    plan.beforeStep = [&](WriteStep, const QString& path) {
      if (taken++ < stopAt) return true;
      if (where) *where = QFileInfo(path).fileName();
      return false;
    };
    writelayer::ScopedFaults faults(plan);
    write();
    return faults.stopped();
  }

  // Every stop of `write` leaves the old or the new pair once the store is recovered, and a
  // torn pair before that only beside the commit record. Returns the number of steps.
  int expectEveryStopRecovers(const std::function<void()>& write) {
    int stops = 0;
    for (int stopAt = 0;; ++stopAt) {
      writeProcess(data, "200514_0930", QString::fromUtf8(kOldParams), oldSamples);
      QString where;
      if (!stoppedAt(stopAt, write, &where)) break;
      ++stops;
      SCOPED_TRACE(testing::Message() << "stopped before step " << stopAt << " (" << where.toStdString() << ")");
      if (pairOnDisk() == Pair::Torn) {
        EXPECT_TRUE(QFileInfo::exists(CommitRecordPath(data))) << "a torn pair is left with its record";
      }
      const StoreRecovery recovery = RecoverStore(data);
      EXPECT_FALSE(recovery.failure.failed());
      EXPECT_NE(pairOnDisk(), Pair::Torn);
      EXPECT_EQ(filesInData(), QStringList({"200514_0930.bin", "200514_0930.ini"}));
    }
    writeProcess(data, "200514_0930", QString::fromUtf8(kOldParams), oldSamples);
    write();
    EXPECT_EQ(pairOnDisk(), Pair::New) << "the write completes when nothing stops it";
    EXPECT_EQ(filesInData(), QStringList({"200514_0930.bin", "200514_0930.ini"}));
    return stops;
  }
};

}  // namespace

TEST_F(PairCommitTest, AWriterStoppedAtAnyStepLeavesTheOldPairOrTheNewOne) {
  double savedAt = 0;
  tryEncodeDate(2020, 5, 15, savedAt);
  const int steps = expectEveryStopRecovers([&] {
    ProcessRecord r;
    r.startFields = {2020, 5, 14, 9, 30, 0, 0};
    tryEncodeDate(2020, 5, 14, r.start);
    r.start += encodeTime(9, 30, 0);
    r.period = 10;
    r.point = 5;
    r.layout.adapters[0] = {1, 0, {4, NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode}};
    ProcessWriter w(ProcessPaths::forBase(data, "200514_0930"));
    if (!w.writeProcessKeys(r) || !w.writeAdapterKeys(r) || !w.createSamples()) return;
    if (!w.appendSamples(newSamples.constData(), newSamples.size())) return;
    w.complete(savedAt);
  });
  // Both temporaries written, synced and closed, the record, two renames, the folder's sync.
  EXPECT_GE(steps, 14);
  EXPECT_EQ(ReadComment(ini), "old wall") << "a rewrite keeps the user's comment";
}

TEST_F(PairCommitTest, AnImportStoppedAtAnyStepLeavesTheOldPairOrTheNewOne) {
  const QString exported = home.path() + "/new.dlv6";
  {
    TempDir other;
    writeProcess(other.path(), "200514_0930", QString::fromUtf8(kNewParams), newSamples);
    ASSERT_TRUE(ExportProcess(other.path() + "/200514_0930.ini", exported).ok());
  }
  const int steps = expectEveryStopRecovers([&] { ImportProcess(exported, data); });
  EXPECT_GE(steps, 14);
  EXPECT_EQ(ReadComment(ini), "new wall") << "an import brings its own comment";
}

TEST_F(PairCommitTest, ANewProcessNeedsNoRecordAndStoppedLeavesNothingAReaderLists) {
  QFile::remove(ini);
  QFile::remove(bin);
  for (int stopAt = 0;; ++stopAt) {
    QDir(data).removeRecursively();
    QDir().mkpath(data);
    const bool stopped = stoppedAt(stopAt, [&] {
      ProcessWriter w(ProcessPaths::forBase(data, "200514_0930"));
      ProcessRecord r;
      r.point = 1;
      if (w.writeProcessKeys(r) && w.createSamples() && w.appendSamples("abcd", 4)) w.complete(0);
    });
    SCOPED_TRACE(stopAt);
    EXPECT_FALSE(QFileInfo::exists(CommitRecordPath(data)));
    if (!stopped) break;
    // The sample file may already stand in its place: without its parameter file no reader
    // lists it, and the next download writes it again.
    if (QFileInfo::exists(ini)) {
      EXPECT_EQ(readBytes(bin), "abcd");
    }
    RecoverStore(data);
    for (const QString& name : QDir(data).entryList(QDir::Files))
      EXPECT_TRUE(name == "200514_0930.bin" || name == "200514_0930.ini") << name.toStdString();
  }
}

// The record is outside input once a store is copied from elsewhere: only a record this program
// could have written renames anything, and only the private temporaries of process files.
TEST_F(PairCommitTest, ARecordThatIsNotOneOfOursRenamesNothing) {
  writeBytes(home.path() + "/Dalvo25.ini", "[Config]\r\nLangId=Eng\r\n");
  writeBytes(data + "/200514_0930.bin.~aaaaaa", "new samples");
  writeBytes(data + "/settings.~bbbbbb", "planted");
  const QByteArray good = "Dalvo pair commit 1\r\n200514_0930.bin.~aaaaaa\t200514_0930.bin\r\n"
                          "200514_0930.ini.~cccccc\t200514_0930.ini\r\nend\r\n";
  struct Case { const char* what; QByteArray record; };
  const Case cases[] = {
      {"cut short", good.left(60)},
      {"no end line", QByteArray(good).replace("end\r\n", "")},
      {"another version", QByteArray(good).replace("commit 1", "commit 2")},
      {"a target outside the store",
       QByteArray(good).replace("200514_0930.ini.~cccccc\t200514_0930.ini", "settings.~bbbbbb\t../Dalvo25.ini")},
      {"a target that is no process file",
       QByteArray(good).replace("200514_0930.ini.~cccccc\t200514_0930.ini", "settings.~bbbbbb\tsettings")},
      {"a temporary of another file",
       QByteArray(good).replace("200514_0930.ini.~cccccc\t200514_0930.ini", "200514_0930.bin.~aaaaaa\t200514_0930.ini")},
      {"binary noise", QByteArray(300, '\xff')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(CommitRecordPath(data), c.record);
    WriteFailure failure;
    EXPECT_EQ(CompletePendingCommit(data, failure), PendingCommit::Discarded);
    EXPECT_FALSE(QFileInfo::exists(CommitRecordPath(data))) << "a damaged record goes";
    EXPECT_EQ(pairOnDisk(), Pair::Old);
    EXPECT_EQ(readBytes(home.path() + "/Dalvo25.ini"), "[Config]\r\nLangId=Eng\r\n");
    EXPECT_TRUE(QFileInfo::exists(data + "/settings.~bbbbbb"));
  }
  // The good record completes: the temporary that still exists is renamed, the other was
  // renamed before the stop.
  writeBytes(CommitRecordPath(data), good);
  WriteFailure failure;
  EXPECT_EQ(CompletePendingCommit(data, failure), PendingCommit::Completed);
  EXPECT_EQ(readBytes(bin), "new samples");
  EXPECT_FALSE(QFileInfo::exists(CommitRecordPath(data)));
}
