// The write routine under faults: a full disk at any byte, any failing step, a stop between
// any two steps; the target always holds its old or its new content, and no temporary stays
// behind a failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <sys/stat.h>

#include "model/WriteFailureText.h"
#include "platform/FileReplacement.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

QByteArray pattern(int size) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = char('a' + i % 26);
  return b;
}

struct FileReplacementTest : ::testing::Test {
  TempDir dir;
  QString target = dir.file("settings.ini");
  const QByteArray oldBytes = "[Config]\r\nLangId=Rus\r\n";
  const QByteArray newBytes = pattern(100000);  // more than the routine's buffer
};

}  // namespace

TEST_F(FileReplacementTest, ReplacesAndCreatesKeepingPermissionsAndLinks) {
  EXPECT_FALSE(ReplaceFile(target, oldBytes).failed());  // a new file
  EXPECT_EQ(readBytes(target), oldBytes);
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
  EXPECT_FALSE(ReplaceFile(target, newBytes).failed());
  EXPECT_EQ(readBytes(target), newBytes);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const QString link = dir.file("link.ini");
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_FALSE(ReplaceFile(link, oldBytes).failed());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(readBytes(target), oldBytes);
  EXPECT_EQ(filesIn(dir.path()), QStringList({"link.ini", "settings.ini"}));
}

TEST_F(FileReplacementTest, StreamsThroughItsDeviceAndCancelsCleanly) {
  writeBytes(target, oldBytes);
  {
    FileReplacement out(target);
    ASSERT_TRUE(out.open());
    QTextStream text(out.device());
    for (int i = 0; i < 20000; ++i) text << "row " << i << "\r\n";
    text.flush();
    EXPECT_EQ(readBytes(target), oldBytes) << "nothing is in place before commit";
    ASSERT_TRUE(out.commit());
  }
  const QByteArray written = readBytes(target);
  EXPECT_TRUE(written.startsWith("row 0\r\nrow 1\r\n"));
  EXPECT_TRUE(written.endsWith("row 19999\r\n"));

  const QImage picture(64, 32, QImage::Format_RGB32);
  FileReplacement png(dir.file("p.png"));
  ASSERT_TRUE(png.open());
  ASSERT_TRUE(picture.save(png.device(), "PNG"));
  ASSERT_TRUE(png.commit());
  EXPECT_EQ(QImage(dir.file("p.png")).size(), QSize(64, 32));

  {
    FileReplacement abandoned(target);
    ASSERT_TRUE(abandoned.open());
    ASSERT_TRUE(abandoned.write(newBytes));
  }  // neither committed nor cancelled: the destructor cancels
  EXPECT_EQ(readBytes(target), written);
  EXPECT_EQ(filesIn(dir.path()), QStringList({"p.png", "settings.ini"}));
}

TEST_F(FileReplacementTest, AGivenTemporaryIsReusedAndLeftoversAreRecognised) {
  const QString temporary = dir.file("200514_0930.b");
  writeBytes(temporary, "left over by an interrupted pass");
  FileReplacement out(dir.file("200514_0930.bin"), temporary);
  ASSERT_TRUE(out.open() && out.write("rows") && out.commit());
  EXPECT_EQ(readBytes(dir.file("200514_0930.bin")), "rows");
  EXPECT_FALSE(QFileInfo::exists(temporary));

  EXPECT_TRUE(IsReplacementTemporary("Dalvo25.ini.~a1b2c3"));
  EXPECT_FALSE(IsReplacementTemporary("Dalvo25.ini"));
  EXPECT_FALSE(IsReplacementTemporary("Dalvo25.ini.~a1b2"));
}

TEST_F(FileReplacementTest, FullDiskAtAnyByteLeavesTheOldFileAndNoTemporary) {
  for (const bool existed : {true, false}) {
    for (const qint64 room : {qint64(0), qint64(1), qint64(65535), qint64(65536), qint64(99999)}) {
      SCOPED_TRACE(testing::Message() << "room " << room << (existed ? ", replacing" : ", new file"));
      QFile::remove(target);
      if (existed) writeBytes(target, oldBytes);
      writelayer::FaultPlan plan;
      plan.spaceLeft = room;
      writelayer::ScopedFaults faults(plan);
      const WriteFailure f = ReplaceFile(target, newBytes);
      EXPECT_TRUE(f.failed());
      EXPECT_EQ(f.step, WriteStep::Write);
      EXPECT_EQ(f.reason(), WriteReason::NoSpace);
      EXPECT_EQ(f.path, target);
      EXPECT_EQ(QFileInfo::exists(target), existed);
      if (existed) {
        EXPECT_EQ(readBytes(target), oldBytes);
      }
      EXPECT_EQ(filesIn(dir.path()), existed ? QStringList{"settings.ini"} : QStringList{});
    }
  }
  writelayer::FaultPlan exact;
  exact.spaceLeft = newBytes.size();
  writelayer::ScopedFaults faults(exact);
  EXPECT_FALSE(ReplaceFile(target, newBytes).failed()) << "a file that just fits is written";
  EXPECT_EQ(readBytes(target), newBytes);
}

TEST_F(FileReplacementTest, AFailingStepLeavesTheOldFileAndSaysWhy) {
  struct Case {
    WriteStep step;
    int error;
    WriteReason reason;
  };
  const Case cases[] = {
      {WriteStep::Open, EROFS, WriteReason::ReadOnly},    {WriteStep::Open, EACCES, WriteReason::AccessDenied},
      {WriteStep::Write, EIO, WriteReason::IoError},      {WriteStep::SyncFile, ENOSPC, WriteReason::NoSpace},
      {WriteStep::Close, EDQUOT, WriteReason::NoSpace},   {WriteStep::Rename, EXDEV, WriteReason::Other},
      {WriteStep::Link, ENOSPC, WriteReason::NoSpace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.step));
    writeBytes(target, oldBytes);
    writelayer::FaultPlan plan;
    plan.failingStep = c.step;
    plan.stepError = c.error;
    writelayer::ScopedFaults faults(plan);
    const WriteFailure f = ReplaceFile(target, newBytes);
    EXPECT_EQ(f.step, c.step);
    EXPECT_EQ(f.systemError, c.error);
    EXPECT_EQ(f.reason(), c.reason);
    EXPECT_EQ(readBytes(target), oldBytes);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"settings.ini"});
  }
  // After the rename the new file is in place; an unsynced folder is still reported.
  writelayer::FaultPlan plan;
  plan.failingStep = WriteStep::SyncFolder;
  writelayer::ScopedFaults faults(plan);
  const WriteFailure f = ReplaceFile(target, newBytes);
  EXPECT_EQ(f.step, WriteStep::SyncFolder);
  EXPECT_EQ(readBytes(target), newBytes);
}

TEST_F(FileReplacementTest, FailureTextsInBothLanguages) {
  WriteFailure full{WriteStep::Write, ENOSPC, target};
  EXPECT_EQ(WriteReasonText(full, LangRussian), "нет места на диске");
  EXPECT_EQ(WriteReasonText(full, LangEnglish), "no space left on the disk");
  WriteFailure odd{WriteStep::Rename, EXDEV, target};
  EXPECT_TRUE(WriteReasonText(odd, LangEnglish).startsWith("system error " + QString::number(EXDEV) + ": "));
  EXPECT_GT(WriteReasonText(odd, LangEnglish).size(), 20) << "the system's own text follows";
}

// A crash at any point: the routine is stopped before each of its steps in turn, and what is
// on disk then is what a crash there leaves. The file is synced before it is renamed, and the
// folder after, so a power cut after the rename cannot leave an empty file either. Both kinds of
// temporary: the unnamed one (linked in just before the rename) leaves nothing behind a crash
// before the link; the named one (file systems without unnamed files) a recognisable leftover.
struct StopCase {
  bool unnamedFiles;
  std::vector<WriteStep> steps;
  size_t renameStep;  // index of the rename in `steps`
};

struct FileReplacementStops : FileReplacementTest, ::testing::WithParamInterface<StopCase> {};

TEST_P(FileReplacementStops, StoppedBeforeAnyStepTheTargetIsOldOrNewNeverPartial) {
  const StopCase& c = GetParam();
  std::vector<WriteStep> steps;
  {
    writeBytes(target, oldBytes);
    writelayer::FaultPlan plan;
    plan.noUnnamedFiles = !c.unnamedFiles;
    plan.beforeStep = [&](WriteStep step, const QString&) {
      steps.push_back(step);
      return true;
    };
    writelayer::ScopedFaults faults(plan);
    ASSERT_FALSE(ReplaceFile(target, newBytes).failed());
  }
  ASSERT_EQ(steps, c.steps);

  for (size_t stopAt = 0; stopAt <= steps.size(); ++stopAt) {
    SCOPED_TRACE(stopAt);
    for (const QString& f : filesIn(dir.path())) QFile::remove(dir.file(f));
    writeBytes(target, oldBytes);
    size_t taken = 0;
    writelayer::FaultPlan plan;
    plan.noUnnamedFiles = !c.unnamedFiles;
    plan.beforeStep = [&](WriteStep, const QString&) { return taken++ < stopAt; };
    writelayer::ScopedFaults faults(plan);
    ReplaceFile(target, newBytes);
    EXPECT_EQ(faults.stopped(), stopAt < steps.size());
    const QByteArray now = readBytes(target);
    EXPECT_TRUE(now == oldBytes || now == newBytes) << now.size() << " bytes";
    EXPECT_EQ(now == newBytes, stopAt > c.renameStep) << "the new content appears with the rename, not before";
    const QStringList files = filesIn(dir.path());
    for (const QString& f : files) EXPECT_TRUE(f == "settings.ini" || IsReplacementTemporary(f)) << f.toStdString();
    const bool linked = !c.unnamedFiles || stopAt > 3;  // the unnamed file has a name once its link is done
    if (!linked) {
      EXPECT_EQ(files, QStringList{"settings.ini"}) << "a crash before the link leaves nothing";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Temporaries, FileReplacementStops,
    ::testing::Values(StopCase{true,
                               {WriteStep::Open, WriteStep::Write, WriteStep::SyncFile, WriteStep::Link, WriteStep::Close,
                                WriteStep::Rename, WriteStep::SyncFolder},
                               5},
                      StopCase{false,
                               {WriteStep::Open, WriteStep::Write, WriteStep::SyncFile, WriteStep::Close, WriteStep::Rename,
                                WriteStep::SyncFolder},
                               4}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.unnamedFiles ? "Unnamed" : "Named"; });

// While it is written, the unnamed temporary is nowhere in the folder: a kill then (the
// process ends, its descriptors close) leaves nothing beside the user's file.
TEST_F(FileReplacementTest, AnUnnamedTemporaryIsInvisibleUntilItsLink) {
  writeBytes(target, oldBytes);
  FileReplacement out(target);
  ASSERT_TRUE(out.open());
  ASSERT_TRUE(out.unnamed()) << "this test's folder offers unnamed files (tmpfs, ext4, xfs, btrfs)";
  ASSERT_TRUE(out.write(newBytes));
  EXPECT_EQ(filesIn(dir.path()), QStringList{"settings.ini"});
  EXPECT_TRUE(out.temporary().isEmpty());
  ASSERT_TRUE(out.prepare());
  EXPECT_TRUE(IsReplacementTemporary(out.temporary()));
  EXPECT_EQ(filesIn(dir.path()).size(), 2);
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(readBytes(target), newBytes);
  EXPECT_EQ(filesIn(dir.path()), QStringList{"settings.ini"});
}

// The same full disk on a real file system, where the system itself says ENOSPC.
struct FileReplacementOnDisk : ::testing::TestWithParam<DiskKind> {};

TEST_P(FileReplacementOnDisk, NearlyFullDiskKeepsTheOldFileAndTakesTheNewOneOnceThereIsRoom) {
  for (const qint64 room : {qint64(0), qint64(4096), qint64(16384), qint64(40960)}) {
    SCOPED_TRACE(room);
    FullDisk disk(GetParam(), 256 * 1024);
    SKIP_UNLESS_DISK(disk);
    const QString target = disk.file("Dalvo25.ini");
    const QByteArray old = "[Config]\r\nLangId=Eng\r\nUses=7\r\n";
    ASSERT_FALSE(ReplaceFile(target, old).failed());
    const QByteArray bigger = pattern(64 * 1024);
    disk.fill(room);
    const WriteFailure f = ReplaceFile(target, bigger);
    EXPECT_TRUE(f.failed());
    EXPECT_EQ(f.reason(), WriteReason::NoSpace) << f.systemText().toStdString();
    EXPECT_EQ(readBytes(target), old);
    EXPECT_EQ(filesIn(disk.path()), QStringList{"Dalvo25.ini"});
    disk.makeRoom();
    EXPECT_FALSE(ReplaceFile(target, bigger).failed());
    EXPECT_EQ(readBytes(target), bigger);
  }
}

INSTANTIATE_TEST_SUITE_P(Disks, FileReplacementOnDisk, ::testing::Values(DiskKind::Real, DiskKind::Simulated),
                         diskKindName);
