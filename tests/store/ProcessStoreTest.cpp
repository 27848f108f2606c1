/*
 * Checks the functions that read and write a stored process directly. The first tests write small
 * parameter or sample files by hand and look at parsing, defaults, comments, row reads, deletion
 * and names. The WriterTest group then drives ProcessWriter, which takes the keys and samples
 * first and puts the pair in place on complete, and ProcessExtender, which appends to an existing
 * sample file. Those tests check the contents of the store after success, cancel, failure, links
 * and two writers at once.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/DateTime.h"
#include "model/Language.h"
#include "model/WriteFailureText.h"
#include "platform/WriteLayer.h"
#include "store/ProcessStore.h"
#include "store/ProcessWriter.h"
#include "platform/IniFile.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Copies the codes into a vector so that they compare directly with the table and are printed in
// full on a mismatch.
std::vector<int> codesOf(const AdapterSlot& s) { return {s.codes.begin(), s.codes.end()}; }

}  // namespace

TEST(ProcessStore, AdapterEntriesParseAsExistingFilesExpect) {
  struct Case { const char* value; int mask; std::vector<int> codes; int channels; };
  // The first number is the mask, the rest are codes, and 138 fills the places without one.
  // Numbers keep their low 8 bits: 999 becomes 231 and 300 becomes 44. Mask 6 has bits 1 and 2
  // set, so of three codes only sensor 0 counts. An empty entry ends the list, and of ten codes
  // the first eight are kept.
  const Case cases[] = {
      {"0,4,4,19", 0, {4, 4, 19, 138, 138, 138, 138, 138}, 3},
      {"6,4,4,19", 6, {4, 4, 19, 138, 138, 138, 138, 138}, 1},
      {"0", 0, {138, 138, 138, 138, 138, 138, 138, 138}, 0},
      {"999,abc", 231, {138, 138, 138, 138, 138, 138, 138, 138}, 0},
      {"300", 44, {138, 138, 138, 138, 138, 138, 138, 138}, 0},
      {"0,300,4", 0, {44, 4, 138, 138, 138, 138, 138, 138}, 2},
      {"0,4,,5", 0, {4, 138, 138, 138, 138, 138, 138, 138}, 1},
      {"0;4,5", 0, {4, 5, 138, 138, 138, 138, 138, 138}, 2},   // any one character after the mask
      {"0,4;5", 0, {4, 138, 138, 138, 138, 138, 138, 138}, 1},  // stops at a non-comma
      {"0,1,2,3,4,9,10,11,12,13", 0, {1, 2, 3, 4, 9, 10, 11, 12}, 8},
      {"0,4,200,19", 0, {4, 200, 19, 138, 138, 138, 138, 138}, 2},  // 200: no sensor, no value
  };
  TempDir dir;
  for (const Case& c : cases) {
    writeBytes(dir.file("p.ini"), QByteArray("[ProcParam]\r\nAdapter05=") + c.value + "\r\n");
    const ProcessLayout l = ReadLayout(dir.file("p.ini"));
    // The key is Adapter05 but its data sits in slot 0: slots are filled without gaps, and number
    // 0 marks an unused one.
    EXPECT_EQ(l.adapters[0].number, 5) << c.value;
    EXPECT_EQ(l.adapters[0].mask, c.mask) << c.value;
    EXPECT_EQ(codesOf(l.adapters[0]), c.codes) << c.value;
    EXPECT_EQ(CountChannels(l), c.channels) << c.value;
    EXPECT_EQ(l.adapters[1].number, 0) << c.value;
  }
}

TEST(ProcessStore, AdapterSlotsFollowKeyNumbersAndStopAt32) {
  TempDir dir;
  // The keys stand in the file as 16, then 01, and have to come out in the order of their numbers.
  // A Point that is not a number reads as 0.
  QByteArray ini = "[ProcParam]\r\nAdapter16=0,4\r\nAdapter01=0,19\r\nPoint=junk\r\n";
  writeBytes(dir.file("a.ini"), ini);
  ProcessLayout l = ReadLayout(dir.file("a.ini"));
  EXPECT_EQ(l.adapters[0].number, 1);
  EXPECT_EQ(l.adapters[0].codes[0], 19);
  EXPECT_EQ(l.adapters[1].number, 16);
  EXPECT_EQ(l.point, 0);

  QByteArray many = "[ProcParam]\r\nPoint=-5\r\n";
  // Forty adapters compete for 32 slots, so 33 to 40 are dropped. With one code each, the channel
  // count equals the number of used slots.
  for (int i = 1; i <= 40; ++i) many += "Adapter" + QByteArray::number(i).rightJustified(2, '0') + "=0,4\r\n";
  many += "Adapter100=0,4\r\n";
  writeBytes(dir.file("b.ini"), many);
  l = ReadLayout(dir.file("b.ini"));
  EXPECT_EQ(l.adapters[31].number, 32);
  EXPECT_EQ(CountChannels(l), 32);
  // The layout keeps a negative Point as it is stored, so code that uses it as a count has to
  // handle that itself.
  EXPECT_EQ(l.point, -5);
}

TEST(ProcessStore, StartStopPeriodAndDefaults) {
  TempDir dir;
  struct Case { const char* ini; const char* start; StopState stop; double periodSeconds; };
  // Date and time fall back separately: 31 April gives 01.01.2000 but keeps its 10:00:00. A stop
  // time without a stop date is enough for Stopped, three question marks mean Recording, and a
  // missing StopTime gives None. Missing minutes digits or seconds are tolerated, so 9:5 reads as
  // 09:05:00.
  const Case cases[] = {
      {"StartTime=09:30:15\nStartDay=14\nStartMonth=5\nStartYear=2020\nStopTime=???\nPeriod=10 sec\n",
       "14.05.2020 09:30:15", StopState::Recording, 10},
      {"StartTime=9:5\nStartDay=1\nStartMonth=2\nStartYear=2021\nStopTime=12:00:00\nPeriod=2 hour\n",
       "01.02.2021 09:05:00", StopState::Stopped, 7200},
      {"StartDay=x\nStartMonth=13\nPeriod=abc\n", "01.01.2000 00:00:00", StopState::None, 0},
      {"StartDay=31\nStartMonth=4\nStartYear=2020\nStartTime=10:00:00\n", "01.01.2000 10:00:00", StopState::None, 0},
      {"", "01.01.2000 00:00:00", StopState::None, 0},
  };
  for (const Case& c : cases) {
    writeBytes(dir.file("p.ini"), QByteArray("[ProcParam]\n") + c.ini);
    EXPECT_EQ(formatDateTime("dd.mm.yyyy hh:nn:ss", ReadStart(dir.file("p.ini"))), c.start) << c.ini;
    EXPECT_EQ(ReadStopState(dir.file("p.ini")), c.stop) << c.ini;
    // ReadPeriod returns a fraction of a day, hence the factor 86400; an unreadable period is 0.
    EXPECT_NEAR(ReadPeriod(dir.file("p.ini")) * 86400.0, c.periodSeconds, 1e-6) << c.ini;
  }
}

TEST(ProcessStore, CommentLineBreaksAreStoredAsByteOne) {
  TempDir dir;
  const QString ini = dir.file("p.ini");
  writeBytes(ini, "[ProcParam]\r\nStartDay=1\r\n");
  // The text mixes \r\n with a bare \n. Each becomes a single byte 0x01, so the comment stays on
  // one line of the file, and both come back as \r\n. The original kind of break is not preserved.
  ASSERT_TRUE(WriteComment(ini, QString::fromUtf8("Первая строка\r\nвторая\nтретья")));
  // The expected bytes are the Russian text in code page 1251, one byte per letter; the check ends
  // at the second 0x01, before the third line.
  EXPECT_TRUE(readBytes(ini).contains("[Note]\r\nComment=\xCF\xE5\xF0\xE2\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0\x01\xE2\xF2\xEE\xF0\xE0\xFF\x01"));
  EXPECT_EQ(ReadComment(ini), QString::fromUtf8("Первая строка\r\nвторая\r\nтретья"));
  EXPECT_EQ(SampleFilePath(ini), dir.file("p.bin"));
}

TEST(ProcessStore, SampleRowsNeverReadBeyondTheFile) {
  TempDir dir;
  // Point 3 with two channels is 24 bytes; the file holds 2.5 rows plus nothing more.
  writeBytes(dir.file("p.bin"), floatBytes({1, 2, 3, 4, 5}));
  SampleFile f;
  ASSERT_TRUE(f.open(dir.file("p.bin"), 2));
  EXPECT_EQ(f.rowsOnDisk(), 2);
  EXPECT_EQ(f.value(1, 1), 4.0f);
  EXPECT_EQ(f.value(0, 0), 1.0f);
  EXPECT_EQ(f.value(2, 0), 5.0f);  // the whole part of a torn row is still its value
  std::uint32_t row[2];
  // A row that is not complete on disk is refused as a whole and the buffer is filled with
  // kNoValueBits, although value(2, 0) could still read its first half. Rows far beyond the end
  // and negative rows are handled the same way, so the buffer does not keep values from an earlier
  // call.
  EXPECT_FALSE(f.readRow(2, row));
  EXPECT_EQ(row[1], kNoValueBits);
  EXPECT_FALSE(f.readRow(1000, row));
  EXPECT_EQ(row[0], kNoValueBits);
  EXPECT_FALSE(f.readRow(-1, row));
  EXPECT_EQ(row[0], kNoValueBits);
  // A file that grows while open is seen at once (the acquisition appends while viewers read).
  QFile more(dir.file("p.bin"));
  ASSERT_TRUE(more.open(QIODevice::Append));
  more.write(floatBytes({6, 7, 8}));
  more.close();
  // Row 2, channel 1 is value number 2 * 2 + 1 = 5 counted from zero, the first one just appended.
  // The file now has 8 values, which make 4 rows.
  EXPECT_EQ(f.value(2, 1), 6.0f);
  EXPECT_EQ(f.rowsOnDisk(), 4);
}

TEST(ProcessStore, DeleteReportsEachFileThatCouldNotGo) {
  TempDir dir;
  writeBytes(dir.file("a.ini"), "x");
  writeBytes(dir.file("a.bin"), "x");
  // Just the parameter path is passed; the sample file is found beside it. An empty result means
  // that nothing was left behind.
  EXPECT_TRUE(DeleteProcess(dir.file("a.ini")).isEmpty());
  EXPECT_FALSE(QFile::exists(dir.file("a.ini")));
  EXPECT_FALSE(QFile::exists(dir.file("a.bin")));
  // A folder in place of the parameter file cannot be deleted as a file; the sample file still goes.
  QDir(dir.path()).mkdir("b.ini");
  writeBytes(dir.file("b.bin"), "x");
  EXPECT_EQ(DeleteProcess(dir.file("b.ini")), QStringList{dir.file("b.ini")});
  EXPECT_FALSE(QFile::exists(dir.file("b.bin")));
}

TEST(ProcessStore, NamesOfProcessFiles) {
  EXPECT_EQ(ProcessBaseName(2020, 5, 14, 9, 30), "200514_0930");
  EXPECT_EQ(ProcessBaseName(2009, 12, 1, 23, 5), "091201_2305");
  double start = 0;
  tryEncodeDate(2020, 5, 14, start);
  start += encodeTime(9, 30, 15);
  // The last sample lies one period less than the count after the start: 09:30:15 + 3 * 10 s.
  // Counts 1 and 0 both give the start itself, so an empty process does not end before it begins.
  // Here mm directly after hh means minutes.
  EXPECT_EQ(formatDateTime("hh:mm:ss", LastSampleTime(start, 0x0A, 4)), "09:30:45");  // 10 sec, 4 samples
  EXPECT_EQ(LastSampleTime(start, 0x0A, 1), start);
  EXPECT_EQ(LastSampleTime(start, 0x0A, 0), start);
  struct Case { const char* name; const char* ext; bool ok; };
  // The extension is compared without regard to case but must match in full, so .ini does not pass
  // for i. Letters in place of the digits are accepted, so a name that passes is not yet a valid
  // date.
  const Case cases[] = {{"200514_0930.ini", "ini", true}, {"200514_0930.INI", "ini", true}, {"200514-0930.ini", "ini", false},
                        {"200514_0930.i", "i", true},     {"200514_0930.ini", "i", false}, {"20514_0930.ini", "ini", false},
                        {"abcdef_ghij.b", "b", true}};
  for (const Case& c : cases) EXPECT_EQ(IsProcessFileName(c.name, c.ext), c.ok) << c.name;
}

namespace {

struct WriterTest : ::testing::Test {
  TempDir dir;
  ProcessPaths paths = ProcessPaths::forBase(dir.path(), "200514_0930");
  // Hidden files are listed too, so that a hidden temporary is noticed. Sorting by name puts the
  // .bin before the .ini in the expected lists.
  QStringList filesInStore() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
  double savedAt = 0;
  void SetUp() override {
    tryEncodeDate(2020, 5, 15, savedAt);
    savedAt += encodeTime(8, 7, 0);
    setLangId(LangEnglish);
  }
  void TearDown() override { setLangId(LangRussian); }
  static ProcessRecord recordOf(qint64 point) {
    ProcessRecord r;
    r.point = point;
    return r;
  }
  // Runs a whole write in the order the writer is used: keys, sample file, samples, complete.
  // Point is set to the number of floats, as if a row had one value. A failed ASSERT leaves just
  // this helper, so the calling test goes on and its own checks report the state of the store.
  void writeNew(const std::vector<float>& samples) {
    ProcessWriter w(paths);
    ASSERT_TRUE(w.writeProcessKeys(recordOf(qint64(samples.size()))));
    ASSERT_TRUE(w.createSamples());
    const QByteArray bytes = floatBytes(samples);
    ASSERT_TRUE(w.appendSamples(bytes.constData(), bytes.size()));
    ASSERT_TRUE(w.complete(savedAt));
  }
};

}  // namespace

TEST_F(WriterTest, ANewPairGetsTheNewProcessCommentAndNoTemporariesRemain) {
  writeNew({1, 2, 3});
  EXPECT_EQ(readBytes(paths.samples), floatBytes({1, 2, 3}));
  EXPECT_EQ(ReadComment(paths.params), "New process. Downloaded 15.05.2020, 08:07");
  // Point is read straight from the file, so this checks the stored key and not a value worked out
  // from the samples.
  EXPECT_EQ(IniFile(paths.params).readInteger(params::kProcessSection, "Point", 0), 3);
  EXPECT_EQ(filesInStore(), QStringList({"200514_0930.bin", "200514_0930.ini"}));
}

TEST_F(WriterTest, ARewriteReplacesBothFilesButKeepsTheUsersComment) {
  writeNew({1, 2, 3});
  ASSERT_TRUE(WriteComment(paths.params, "wall\r\nnorth side"));
  // The new pair has more samples than the old one and the last rewrite fewer, so both a growing
  // and a shrinking sample file are covered.
  writeNew({4, 5, 6, 7});
  EXPECT_EQ(readBytes(paths.samples), floatBytes({4, 5, 6, 7}));
  EXPECT_EQ(ReadComment(paths.params), "wall\r\nnorth side");
  EXPECT_EQ(IniFile(paths.params).readInteger(params::kProcessSection, "Point", 0), 4);
  // An emptied comment is replaced by the new-process comment on the next rewrite.
  ASSERT_TRUE(WriteComment(paths.params, ""));
  writeNew({8});
  EXPECT_TRUE(ReadComment(paths.params).startsWith("New process. Downloaded "));
}

TEST_F(WriterTest, CancelLeavesNeitherTemporaryAndTheOldPairUntouched) {
  writeNew({1, 2});
  const QByteArray oldIni = readBytes(paths.params);
  {
    ProcessWriter w(paths);
    ASSERT_TRUE(w.writeProcessKeys(recordOf(5)));
    ASSERT_TRUE(w.createSamples());
    w.appendSamples("abcd", 4);
    // The temporary sample file is unnamed until it is complete where the file system allows it.
    EXPECT_EQ(filesInStore().size(), QDir(dir.path()).entryList({"*.~*"}, QDir::Files).isEmpty() ? 2 : 3);
    w.cancel();
  }
  EXPECT_EQ(filesInStore(), QStringList({"200514_0930.bin", "200514_0930.ini"}));
  EXPECT_EQ(readBytes(paths.params), oldIni);
  EXPECT_EQ(readBytes(paths.samples), floatBytes({1, 2}));
  {
    ProcessWriter abandoned(paths);  // destroyed unfinished: same as a cancel
    ASSERT_TRUE(abandoned.writeProcessKeys(recordOf(1)));
    ASSERT_TRUE(abandoned.createSamples());
  }
  EXPECT_EQ(filesInStore(), QStringList({"200514_0930.bin", "200514_0930.ini"}));
}

TEST_F(WriterTest, ATemporaryThatCannotBeCreatedIsReported) {
  // Makes the opening step fail with the error for a read-only file system, without needing such a
  // disk. The faults apply while the scoped object lives, so it has to exist before createSamples
  // is called.
  writelayer::FaultPlan plan;
  plan.failingStep = WriteStep::Open;
  plan.stepError = EROFS;
  writelayer::ScopedFaults faults(plan);
  ProcessWriter w(paths);
  EXPECT_FALSE(w.createSamples());
  EXPECT_EQ(w.failure().reason(), WriteReason::ReadOnly);
  // The failure names the final sample path and not the temporary, since that is the file a user
  // knows.
  EXPECT_EQ(w.failure().path, paths.samples);
}

// Two writers of one process at once (each holding no lock: a program older than the lock, or
// none to be had) never write into one temporary: each pair that completes is whole.
TEST_F(WriterTest, TwoWritersOfOneProcessNeverShareATemporary) {
  // The calls of the two writers are interleaved on purpose: the second one creates, fills and
  // cancels its samples between two appends of the first. The first must still end with 1, 2, 3, 4
  // and Point 4, with no trace of the 9s.
  ProcessWriter first(paths), second(paths);
  ASSERT_TRUE(first.writeProcessKeys(recordOf(4)));
  ASSERT_TRUE(second.writeProcessKeys(recordOf(2)));
  ASSERT_TRUE(first.createSamples());
  ASSERT_TRUE(first.appendSamples(floatBytes({1, 2}).constData(), 8));
  ASSERT_TRUE(second.createSamples());  // the fixed name of old was opened emptied: first's rows gone
  ASSERT_TRUE(second.appendSamples(floatBytes({9, 9}).constData(), 8));
  second.cancel();  // and removed under the first's feet
  ASSERT_TRUE(first.appendSamples(floatBytes({3, 4}).constData(), 8));
  ASSERT_TRUE(first.complete(savedAt));
  EXPECT_EQ(readBytes(paths.samples), floatBytes({1, 2, 3, 4}));
  EXPECT_EQ(IniFile(paths.params).readInteger(params::kProcessSection, "Point", 0), 4);
  EXPECT_EQ(filesInStore(), QStringList({"200514_0930.bin", "200514_0930.ini"}));
}

TEST_F(WriterTest, NoFileOfThePairIsWrittenThroughALink) {
  writeNew({1, 2});
  const QString outside = dir.file("outside.bin");
  writeBytes(outside, "not the store's");
  ASSERT_TRUE(QFile::remove(paths.samples));
  ASSERT_TRUE(QFile::link(outside, paths.samples));
  ProcessExtender x;
  // The linked file is 15 bytes long, which does not match 0 rows. Had the link been followed, the
  // answer would be LengthMismatch, so CannotOpen shows that it was refused.
  EXPECT_EQ(x.open(paths.samples, 0, 8), ProcessExtender::OpenResult::CannotOpen);
  ProcessWriter w(paths);
  ASSERT_TRUE(w.writeProcessKeys(recordOf(1)));
  // The link is already refused when the sample file is created, before any sample is handed over.
  EXPECT_FALSE(w.createSamples());
  EXPECT_EQ(w.failure().reason(), WriteReason::SymbolicLink);
  EXPECT_EQ(WriteFailureMessage(w.failure(), LangEnglish),
            "Can't write file " + paths.samples + ": it is a symbolic link, and the program writes nothing through a link");
  EXPECT_EQ(readBytes(outside), "not the store's");
  EXPECT_TRUE(QFileInfo(paths.samples).isSymLink());

  const QString outsideIni = dir.file("outside.ini");
  writeBytes(outsideIni, "[ProcParam]\r\nPoint=1\r\n");
  ASSERT_TRUE(QFile::remove(paths.params));
  ASSERT_TRUE(QFile::link(outsideIni, paths.params));
  // The functions that change a parameter file in place obey the same rule: both calls fail and
  // the file behind the link keeps Point=1.
  EXPECT_TRUE(WriteStoredPoint(paths.params, 7).reason() == WriteReason::SymbolicLink);
  EXPECT_FALSE(WriteComment(paths.params, "through the link"));
  EXPECT_EQ(readBytes(outsideIni), "[ProcParam]\r\nPoint=1\r\n");
}

TEST_F(WriterTest, ExtensionAppendsOnlyWhenTheFileMatchesPoint) {
  writeNew({1, 2, 3, 4});  // two rows of two values
  ProcessExtender x;
  // The expected length is Point times the row size: 3 * 8 = 24 bytes against the 16 on disk. With
  // Point 2 the length agrees and appending one row brings the file to 24. A missing file is
  // CannotOpen even for Point 0, so it does not count as an empty one.
  EXPECT_EQ(x.open(paths.samples, 3, 8), ProcessExtender::OpenResult::LengthMismatch);
  EXPECT_EQ(x.open(dir.file("missing.bin"), 0, 8), ProcessExtender::OpenResult::CannotOpen);
  ASSERT_EQ(x.open(paths.samples, 2, 8), ProcessExtender::OpenResult::Ok);
  const QByteArray row = floatBytes({5, 6});
  ASSERT_TRUE(x.append(row.constData(), row.size()));
  EXPECT_EQ(x.fileSize(), 24);
  x.close();
  EXPECT_EQ(readBytes(paths.samples), floatBytes({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(PeriodSeconds(10.0 / 86400.0), 10);
  // The period is converted from days to seconds and rounded to the nearest one, not cut off.
  EXPECT_EQ(PeriodSeconds(59.6 / 86400.0), 60);
}

TEST_F(WriterTest, AWrittenRecordReadsBackAsTheSameProcessInTheStoredKeyOrder) {
  ProcessRecord r;
  // The record carries the start twice, as separate fields and as a number, and both are set to
  // the same moment.
  r.startFields = {2020, 5, 14, 9, 30, 15, 0};
  tryEncodeDate(2020, 5, 14, r.start);
  r.start += encodeTime(9, 30, 15);
  r.period = 10;  // 10 seconds
  r.point = 3;
  // Adapter 22 comes first on purpose: the file keeps the order of the slots, while reading sorts
  // by adapter number. In the next slot the code after the gap is not stored.
  r.layout.adapters[0] = {22, 4, {4, 4, 4, 105, NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode}};
  r.layout.adapters[1] = {1, 0, {19, NoSensorCode, 4, NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode}};
  {
    ProcessWriter w(paths);
    ASSERT_TRUE(w.writeProcessKeys(r));
    ASSERT_TRUE(w.writeAdapterKeys(r));
    ASSERT_TRUE(w.createSamples());
    // Twelve values are three points of four values each, so the pair agrees with Point=3. The
    // stop time follows from it as 09:30:15 + 2 * 10 s = 09:30:35.
    const QByteArray bytes = floatBytes(std::vector<float>(12, 1.5f));
    ASSERT_TRUE(w.appendSamples(bytes.constData(), bytes.size()));
    ASSERT_TRUE(w.complete(savedAt));
  }
  EXPECT_EQ(readBytes(paths.params),
            "[ProcParam]\r\nStartTime=09:30:15\r\nStartDay=14\r\nStartMonth=5\r\nStartYear=2020\r\n"
            "StopTime=09:30:35\r\nStopDay=14\r\nStopMonth=5\r\nStopYear=2020\r\nPoint=3\r\nPeriod=10 sec\r\n"
            "Adapter22=4,4,4,4,105\r\nAdapter01=0,19\r\n"  // codes end at the first "no sensor"
            "\r\n[Note]\r\nComment=New process. Downloaded 15.05.2020, 08:07\r\n");

  const ProcessFile back = ProcessFile::read(paths.params);
  EXPECT_DOUBLE_EQ(back.start(), r.start);
  EXPECT_NEAR(back.period() * 86400, 10, 1e-9);
  EXPECT_EQ(back.stopState(), StopState::Stopped);
  EXPECT_EQ(back.storedPoint(), 3);
  EXPECT_EQ(back.pointCount(), 3);
  EXPECT_EQ(back.valuesPerRow(), 4);  // adapter 1: one; adapter 22: three (sensor 2 excluded)
  EXPECT_EQ(back.channels().front().adapter, 1);  // slots are read back in key-number order

  // A recording process stores "???" and no stop date; its Point is rewritten in place.
  r.stopState = StopState::Recording;
  {
    ProcessWriter w(paths);
    ASSERT_TRUE(w.writeProcessKeys(r));
    // No sample file was created in this round, and complete still succeeds, so a writer can be
    // used for the parameter keys alone.
    ASSERT_TRUE(w.complete(savedAt));
  }
  EXPECT_EQ(ProcessFile::read(paths.params).stopState(), StopState::Recording);
  ASSERT_FALSE(WriteStoredPoint(paths.params, 7).failed());
  // storedPoint returns the number as written in the file, so it shows 7 although no samples were
  // added.
  EXPECT_EQ(ProcessFile::read(paths.params).storedPoint(), 7);
}
