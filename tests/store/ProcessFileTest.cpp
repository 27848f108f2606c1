/*
 * Checks what ProcessFile reports about a stored pair. writeStore writes a parameter file with a
 * chosen Point and a sample file with a chosen number of rows, so the two can be made to disagree.
 * The tests then read the pair and check its fields, the channel order, the usable number of
 * points, the defaults for missing files and the refresh of an object already read.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "model/DateTime.h"
#include "store/ProcessFile.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Adapter 1: temperatures on sensors 0 and 1, sensor 2 excluded by the mask (4 = bit 2), sensor 3
// of a type that is counted but not shown; adapter 22: one humidity.
const char* kIni =
    "[ProcParam]\n"
    "StartTime=09:30:15\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
    "StopTime=???\nPeriod=10 sec\nPoint=%1\n"
    "Adapter01=4,4,4,4,105\n"
    "Adapter22=0,19\n"
    "[Note]\nComment=first\x01second\n";

// Each row has four values because the layout counts four channels: three of adapter 1 and one of
// adapter 22. Value c of row r is r * 10 + c, and extraBytes adds the start of an unfinished row.
QString writeStore(TempDir& dir, int point, int rowsInFile, int extraBytes = 0) {
  std::vector<float> values;
  for (int r = 0; r < rowsInFile; ++r)
    for (int c = 0; c < 4; ++c) values.push_back(float(r * 10 + c));
  QByteArray samples = floatBytes(values);
  samples.append(QByteArray(extraBytes, '\0'));
  writeProcess(dir.path(), "200514_0930", QString::fromUtf8(kIni).arg(point), samples);
  return dir.file("200514_0930.ini");
}

}  // namespace

TEST(ProcessFile, ReadsEveryFieldOfAStoredPairOnce) {
  TempDir dir;
  const ProcessFile p = ProcessFile::read(writeStore(dir, 3, 3));
  EXPECT_TRUE(p.paramsExist());
  EXPECT_EQ(p.baseName(), "200514_0930");
  EXPECT_EQ(p.samplesPath(), dir.file("200514_0930.bin"));
  EXPECT_EQ(formatDateTime("dd.mm.yyyy hh:nn:ss", p.start()), "14.05.2020 09:30:15");
  EXPECT_NEAR(p.period() * 86400, 10, 1e-9);
  EXPECT_EQ(p.stopState(), StopState::Recording);
  EXPECT_EQ(p.comment(), "first\r\nsecond");
  // Samples are numbered from zero, so sample 2 lies two periods after the start: 09:30:15 + 20 s.
  EXPECT_EQ(formatDateTime("hh:nn:ss", p.sampleTime(2)), "09:30:35");

  // Row order: adapter 1 sensors 0, 1, 3 (2 excluded), then adapter 22 sensor 0; the type that
  // is not shown keeps its place in the row.
  const std::vector<StoredChannel> expected = {{1, 0, 4, 0}, {1, 1, 4, 1}, {1, 3, 105, 2}, {22, 0, 19, 3}};
  EXPECT_EQ(p.channels(), expected);
  EXPECT_EQ(p.valuesPerRow(), 4);
  const std::vector<StoredChannel> shown = {{1, 0, 4, 0}, {1, 1, 4, 1}, {22, 0, 19, 3}};
  EXPECT_EQ(p.displayableChannels(), shown);
  EXPECT_EQ(p.pointCount(), 3);
}

TEST(ProcessFile, PointCountNeverExceedsTheSampleFile) {
  struct Case { int point; int rows; int tornBytes; qint64 count; const char* what; };
  // The count is the smaller of Point and the whole rows on disk, and not below zero. A row is 16
  // bytes, so three rows and 7 torn bytes make 55 bytes, which still hold three rows. The largest
  // Point times 16 would not fit in 32 bits.
  const Case cases[] = {
      {5, 5, 0, 5, "agreeing pair"},
      {1000, 3, 0, 3, "Point beyond the file"},
      {2, 3, 0, 2, "file longer than Point (a recording being appended)"},
      {5, 3, 7, 3, "a torn last row does not count"},
      {2147483647, 3, 0, 3, "largest Point, no overflow"},
      {-4, 3, 0, 0, "negative Point"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const ProcessFile p = ProcessFile::read(writeStore(dir, c.point, c.rows, c.tornBytes));
    EXPECT_EQ(p.pointCount(), c.count) << c.what;
    EXPECT_EQ(p.rowsOnDisk(), c.rows) << c.what;
  }
}

TEST(ProcessFile, MissingFilesReadAsAnEmptyProcess) {
  TempDir dir;
  const QString ini = writeStore(dir, 3, 3);
  // The layout comes from the parameter file, so the row width is still known without samples.
  QFile::remove(dir.file("200514_0930.bin"));
  const ProcessFile noSamples = ProcessFile::read(ini);
  EXPECT_FALSE(noSamples.samplesReadable());
  EXPECT_EQ(noSamples.pointCount(), 0);
  EXPECT_EQ(noSamples.valuesPerRow(), 4);

  const ProcessFile nothing = ProcessFile::read(dir.file("missing.ini"));
  EXPECT_FALSE(nothing.paramsExist());
  EXPECT_TRUE(nothing.channels().empty());
  EXPECT_EQ(formatDateTime("dd.mm.yyyy", nothing.start()), "01.01.2000");
  EXPECT_EQ(nothing.stopState(), StopState::None);
}

TEST(ProcessFile, RefreshSeesSamplesAppendedWhileRecording) {
  TempDir dir;
  const QString ini = writeStore(dir, 2, 2);
  ProcessFile p = ProcessFile::read(ini);
  EXPECT_EQ(p.pointCount(), 2);
  QFile bin(dir.file("200514_0930.bin"));
  ASSERT_TRUE(bin.open(QIODevice::Append));
  bin.write(floatBytes({1, 2, 3, 4, 5, 6, 7, 8}));
  // Closing flushes the appended rows to disk; the next line reads the file back, because
  // writeProcess rewrites both files of the pair.
  bin.close();
  writeProcess(dir.path(), "200514_0930", QString::fromUtf8(kIni).arg(4), readBytes(dir.file("200514_0930.bin")));
  EXPECT_EQ(p.pointCount(), 2);  // a value: unchanged until refreshed
  p.refreshPoint();
  EXPECT_EQ(p.pointCount(), 4);
  EXPECT_EQ(p.layout().point, 4);
}
