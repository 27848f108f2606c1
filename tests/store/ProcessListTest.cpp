/*
 * Checks the list of stored processes that BuildProcessList makes from a folder. One test fills a
 * folder with valid, incomplete and unrelated files, compares the names and the text lines in two
 * languages, and then makes sure that the files passed over still exist. The other covers an empty
 * and a missing folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "model/Language.h"
#include "store/ProcessList.h"
#include "model/TextContext.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

// The list only reads: temporaries (a download's at work, or leftovers) stay for the holder of
// the store's lock (StoreLockTest).
TEST(ProcessList, LinesAndSkippedFilesAndNoTemporaryTouched) {
  TempDir dir;
  const QString data = dir.path();
  // Written before the older 200514_0930, while the expected list has the older one first.
  writeProcess(data, "200515_1000",
               "[ProcParam]\nStartTime=10:00:00\nStartDay=15\nStartMonth=5\nStartYear=2020\nStopTime=???\n", {});
  writeProcess(data, "200514_0930",
               "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
               "StopTime=10:00:00\nStopDay=15\nStopMonth=5\nStopYear=2020\n",
               {});
  writeProcess(data, "200516_0000", "[ProcParam]\nStartDay=\nStartMonth=5\n", {});      // no StartDay: skipped
  writeProcess(data, "200517_0000", "[ProcParam]\nStartDay=7\nStartMonth=13\n", {});    // bad month: January
  writeBytes(data + "/200518_0000.i", "left over");
  writeBytes(data + "/200518_0000.b", "left over");
  // StartDay is valid here, so this file is left out for its name alone.
  writeBytes(data + "/notes.ini", "[ProcParam]\nStartDay=1\n");
  writeBytes(data + "/200518_0000.bak", "kept");
  writeBytes(data + "/200514_0930.bin.~k3x9q2", "a crash during an import left this");
  writeBytes(data + "/200514_0930.bin.~notours", "kept: not the write routine's name");

  ProcessListing l = BuildProcessList(data, TextContext{LangRussian, {}, {}});
  EXPECT_EQ(l.fileNames, QStringList({"200514_0930.ini", "200515_1000.ini", "200517_0000.ini"}));
  // Line i belongs to file name i. The last process has no year and no start time, so its line is
  // just day and month with the trailing space.
  EXPECT_EQ(l.lines, QStringList({QString::fromUtf8("14 мая 2020, 09:30:00 - 15 мая 2020, 10:00:00"),
                                  QString::fromUtf8("15 мая 2020, 10:00:00 - ???"), QString::fromUtf8("7 января ")}));
  EXPECT_TRUE(QFile::exists(data + "/200518_0000.i"));
  EXPECT_TRUE(QFile::exists(data + "/200518_0000.b"));
  EXPECT_TRUE(QFile::exists(data + "/200518_0000.bak"));
  EXPECT_TRUE(QFile::exists(data + "/200514_0930.bin.~k3x9q2"));
  EXPECT_TRUE(QFile::exists(data + "/200514_0930.bin.~notours"));
  EXPECT_TRUE(QFile::exists(data + "/200516_0000.ini"));

  l = BuildProcessList(data, TextContext{LangEnglish, {}, {}});
  EXPECT_EQ(l.lines[1], "15 may 2020, 10:00:00 - ???");
}

TEST(ProcessList, AnEmptyOrMissingFolderGivesAnEmptyList) {
  TempDir dir;
  EXPECT_TRUE(BuildProcessList(dir.path(), {}).fileNames.isEmpty());
  // A missing folder is no error for the caller: it looks the same as an empty one.
  EXPECT_TRUE(BuildProcessList(dir.file("missing"), {}).lines.isEmpty());
}
