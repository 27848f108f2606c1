#include <gtest/gtest.h>

#include <QFile>

#include "store/ChannelReader.h"
#include "store/RowStream.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Three values per row: a temperature, a counted type that is not shown, a humidity.
ProcessFile writeProcessOf(TempDir& dir, int rows, const std::vector<std::uint32_t>& words, int point = -1) {
  const QString ini = QStringLiteral(
                          "[ProcParam]\nStartTime=00:00:00\nStartDay=1\nStartMonth=6\nStartYear=2021\nStopTime=01:00:00\n"
                          "Period=1 min\nPoint=%1\nAdapter03=0,4,105,19\n")
                          .arg(point < 0 ? rows : point);
  writeProcess(dir.path(), "210601_0000", ini, wordBytes(words));
  return ProcessFile::read(dir.file("210601_0000.ini"));
}

std::uint32_t bitsOf(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

std::vector<std::uint32_t> countingRows(int rows) {
  std::vector<std::uint32_t> words;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 3; ++c) words.push_back(bitsOf(float(r) + float(c) / 10));
  return words;
}

}  // namespace

TEST(SampleKinds, StoredPatternsAreClassifiedOnce) {
  struct Case { std::uint32_t bits; SampleKind kind; };
  const Case cases[] = {
      {bitsOf(21.5f), SampleKind::Value},
      {bitsOf(-40.25f), SampleKind::Value},
      {0, SampleKind::Value},
      {0xFFFFFFFFu, SampleKind::NoValue},
      {0x7E967601u, SampleKind::SensorError},  // 1e38 with error code 1
      {0xFE967603u, SampleKind::SensorError},  // the same with its sign flipped
      {0xFF800000u, SampleKind::SensorError},  // negative infinity
      {0x7FC00000u, SampleKind::SensorError},  // a NaN
  };
  for (const Case& c : cases) EXPECT_EQ(Sample::of(c.bits).kind, c.kind) << std::hex << c.bits;
}

TEST(SampleKinds, TheWordTestAgreesWithTheValueTestOnEveryBoundary) {
  // Every pattern around the edges of the special ranges, in both signs, and a sweep between.
  std::vector<std::uint32_t> patterns;
  for (std::uint32_t edge : {0x7E967600u, 0x7E9676FFu, 0x7F800000u, 0x7FFFFFFFu, 0x00000000u, 0x3F800000u})
    for (std::uint32_t sign : {0u, 0x80000000u})
      for (int d = -300; d <= 300; ++d) patterns.push_back((edge ^ sign) + std::uint32_t(d));
  for (std::uint64_t p = 0; p <= 0xFFFFFFFFull; p += 0x10001ull) patterns.push_back(std::uint32_t(p));
  for (std::uint32_t bits : patterns)
    ASSERT_EQ(IsSpecialWord(bits), IsSpecialValue(WordToFloat(bits))) << std::hex << bits;
}

TEST(RowStream, WalksEveryRowOnceInWholeBlocks) {
  TempDir dir;
  // More rows than one block holds, and a count that does not fill the last block.
  const int blockRows = int(RowStream::kBlockBytes / 12);
  const int rows = 2 * blockRows + 17;
  const ProcessFile p = writeProcessOf(dir, rows, countingRows(rows));
  RowStream stream(p);
  RowBlock block;
  qint64 expected = 0;
  int blocks = 0;
  while (stream.next(block)) {
    ASSERT_EQ(block.firstRow, expected);
    for (int r = 0; r < block.rows; ++r) {
      ASSERT_EQ(block.sample(r, 0).value, float(block.firstRow + r));
      ASSERT_EQ(block.sample(r, 2).value, float(block.firstRow + r) + 0.2f);
    }
    expected += block.rows;
    ++blocks;
  }
  EXPECT_FALSE(stream.failed());
  EXPECT_EQ(expected, rows);
  EXPECT_EQ(blocks, 3);
  EXPECT_NEAR(stream.time(60) - stream.time(0), 1.0 / 24, 1e-9);

  RowStream middle(p, 100, 110);
  ASSERT_TRUE(middle.next(block));
  EXPECT_EQ(block.firstRow, 100);
  EXPECT_EQ(block.rows, 10);
  EXPECT_FALSE(middle.next(block));
}

TEST(RowStream, StopsAtPointAndReportsAFileThatShrank) {
  TempDir dir;
  // Point 5 but 4 rows on disk: four rows are read, and that is no failure.
  ProcessFile p = writeProcessOf(dir, 4, countingRows(4), 5);
  RowStream stream(p);
  RowBlock block;
  ASSERT_TRUE(stream.next(block));
  EXPECT_EQ(block.rows, 4);
  EXPECT_FALSE(stream.next(block));
  EXPECT_FALSE(stream.failed());

  // Measured at 4 rows, then cut to nothing behind the reader's back.
  QFile(dir.file("210601_0000.bin")).resize(0);
  RowStream cut(p);
  EXPECT_FALSE(cut.next(block));
  EXPECT_TRUE(cut.failed());

  QFile::remove(dir.file("210601_0000.bin"));
  RowStream gone(p);
  EXPECT_FALSE(gone.next(block));
  EXPECT_TRUE(gone.failed());
}

TEST(ChannelReader, ReadsOneChannelFromItsTrueColumnWithTimes) {
  TempDir dir;
  std::vector<std::uint32_t> words = countingRows(6);
  words[3 * 2 + 2] = 0xFFFFFFFFu;  // humidity of row 2: no value
  words[3 * 4 + 2] = 0x7E967602u;  // humidity of row 4: sensor error
  const ProcessFile p = writeProcessOf(dir, 6, words);

  // Channel 2 is the humidity, the third value of a row: the type that is not shown sits before it.
  ChannelReader humidity(p, 2);
  ASSERT_TRUE(humidity.isValid());
  EXPECT_EQ(humidity.channel().type, 19);
  EXPECT_EQ(humidity.channel().column, 2);
  EXPECT_EQ(humidity.count(), 6);
  const std::vector<Sample> all = humidity.readAll();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[1].value, 1.2f);
  EXPECT_EQ(all[2].kind, SampleKind::NoValue);
  EXPECT_EQ(all[4].kind, SampleKind::SensorError);
  EXPECT_TRUE(all[5].isValue());
  EXPECT_DOUBLE_EQ(humidity.time(3), p.start() + 3 * p.period());

  std::vector<Sample> part;
  EXPECT_EQ(humidity.read(4, 100, part), 2);  // clamped at the end
  EXPECT_EQ(part.back().value, 5.2f);
  EXPECT_EQ(humidity.read(-3, 1, part), 1);   // a start before the first sample starts at it
  EXPECT_EQ(part.back().value, 0.2f);

  ChannelReader none(p, 3);
  EXPECT_FALSE(none.isValid());
  EXPECT_EQ(none.count(), 0);
  EXPECT_TRUE(none.readAll().empty());
}
