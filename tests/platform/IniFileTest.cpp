/*
 * Runs IniFile against files in a temporary folder and checks both what it reads and the exact
 * bytes it leaves on disk. Most tests put raw bytes in place, act through one or more handles,
 * then compare the return values, a fresh read or the whole file. The failure tests follow one
 * cycle: a write fails, the value stays readable in memory, the obstacle goes away, and a later
 * write or save stores it. Handles on one path share state, and the failure handler is set by a
 * free function, so the test that installs it also removes it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <thread>

#include "platform/IniFile.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

using namespace dalvo;
using dalvo::test::readBytes;
using dalvo::test::writeBytes;

namespace {

struct IniFileTest : ::testing::Test {
  // Must stay declared before path, whose initializer calls dir.file().
  test::TempDir dir;
  QString path = dir.file("s.ini");
};

}  // namespace

TEST_F(IniFileTest, ReadsValuesTheWayExistingFilesExpect) {
  writeBytes(path,
             "junk line without equals\n"
             "[Config]\n"
             "  LangId \t=  Eng  \n"
             "Quoted=\"  spaced  \"\n"
             "Single='x'\n"
             "Half=\"open\n"
             "Eq=a=b\n"
             "Dup=first\n"
             "dup=second\n"
             "Empty=\n"
             "[config]\n"
             "Other=ignored\n"
             "[Ru]\n"
             "Name=\xCF\xF0\xE8\xE2\xE5\xF2\n");
  IniFile ini(path);
  struct Case { const char* section; const char* key; const char* expected; };
  // Names match without regard to case, and blanks around key and value are dropped, so "  LangId
  // \t=  Eng  " answers "Eng". A matching pair of quotes is removed and protects the blanks
  // inside, while the lone quote of Half is kept. Only the first "=" splits a line, giving "a=b"
  // for Eq. The first of two equal keys wins, and so does the first of two equal sections: Other
  // sits under the repeated [config] and is not found.
  const Case cases[] = {
      {"CONFIG", "langid", "Eng"},      {"Config", "Quoted", "  spaced  "}, {"Config", "Single", "x"},
      {"Config", "Half", "\"open"},     {"Config", "Eq", "a=b"},            {"Config", "DUP", "first"},
      {"Config", "Empty", ""},          {"Config", "Other", "<default>"},  {"Ru", "Name", "Привет"},
      {"Missing", "Key", "<default>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.readString(c.section, c.key, "<default>"), QString::fromUtf8(c.expected)) << c.section << "/" << c.key;
}

TEST_F(IniFileTest, LengthLimitAndTypedReaders) {
  writeBytes(path, "[S]\nLong=abcdefghijklmnop\nNum= 42 \nNeg=-7\nHex=$1F\nBad=12abc\nBig=99999999999\n"
                   "Yes=Yes\nYesLower=yes\nYup=Yup\n");
  IniFile ini(path);
  // The last argument caps the length: 8 of the 16 letters come back. A cap of 0 means an empty
  // result, not "no limit".
  EXPECT_EQ(ini.readString("S", "Long", {}, 8), "abcdefgh");
  EXPECT_EQ(ini.readString("S", "Long", {}, 0), "");
  EXPECT_EQ(ini.readInteger("S", "Num", 1), 42);
  EXPECT_EQ(ini.readInteger("S", "Neg", 1), -7);
  // A "$" prefix marks hexadecimal: $1F is 1 * 16 + 15 = 31.
  EXPECT_EQ(ini.readInteger("S", "Hex", 1), 31);
  // The whole value must be a number. "12abc" gives the default 5, not 12, and so does
  // 99999999999, which is beyond a 32-bit integer.
  EXPECT_EQ(ini.readInteger("S", "Bad", 5), 5);
  EXPECT_EQ(ini.readInteger("S", "Big", 5), 5);
  EXPECT_EQ(ini.readInteger("S", "Missing", 65), 65);
  EXPECT_TRUE(ini.readYes("S", "Yes"));
  // readYes wants exactly "Yes", while readLeadingY is content with a capital Y in front, so "Yup"
  // passes only the second and "yes" passes neither.
  EXPECT_FALSE(ini.readYes("S", "YesLower"));
  EXPECT_FALSE(ini.readYes("S", "Yup"));
  EXPECT_TRUE(ini.readLeadingY("S", "Yup"));
  EXPECT_FALSE(ini.readLeadingY("S", "YesLower"));
  EXPECT_FALSE(ini.readYes("S", "Missing"));
  // The default is judged like a stored value: "Yes" as the default makes a missing key true.
  EXPECT_TRUE(ini.readYes("S", "Missing", "Yes"));
}

TEST_F(IniFileTest, WritesKeepEveryOtherLineAndUseCrLf) {
  writeBytes(path, "; comment\n[A]\nx = 1\n\ny=2\n\n[B]\nz=3\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.writeString("a", "X", "10"));
  // One write turns the LF line ends of the whole file into CRLF. The changed line takes the
  // caller's spelling, "x = 1" becoming "X=10", but the header stays [A] although "a" was asked
  // for.
  EXPECT_EQ(readBytes(path), "; comment\r\n[A]\r\nX=10\r\n\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
  ASSERT_TRUE(ini.writeString("A", "new", "n"));   // end of its section, before the blank line
  ASSERT_TRUE(ini.writeString("C", "k", "Привет"));  // new section at the end, CP1251
  EXPECT_EQ(readBytes(path),
            "; comment\r\n[A]\r\nX=10\r\n\r\ny=2\r\nnew=n\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nk=\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
  ASSERT_TRUE(ini.deleteKey("A", "y"));
  // Erasing takes the header, its keys and one blank line, so a single blank line still separates
  // [A] from [C].
  ASSERT_TRUE(ini.eraseSection("b"));
  EXPECT_EQ(readBytes(path), "; comment\r\n[A]\r\nX=10\r\n\r\nnew=n\r\n\r\n[C]\r\nk=\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
  // A character that CP1251 lacks is replaced by "?", and the handle that wrote it reads back the
  // replacement too.
  ASSERT_TRUE(ini.writeString("C", "sym", QString::fromUtf8("✓")));
  EXPECT_EQ(ini.readString("C", "sym"), "?");
}

TEST_F(IniFileTest, SeveralKeysInOneWriteSetAndDeleteAsSingleWritesWould) {
  writeBytes(path, "[A]\nx=1\ny=2\n\n[B]\nz=3\n");
  IniFile ini(path);
  // Entries apply in order: y is deleted, x replaced, w added and then overwritten by its second
  // entry. Deleting the absent key "missing" does not make the call fail.
  ASSERT_TRUE(ini.writeKeys("a", {{"Y", std::nullopt}, {"x", QStringLiteral("10")}, {"w", QStringLiteral("new")},
                                  {"missing", std::nullopt}, {"w", QStringLiteral("newer")}}));
  EXPECT_EQ(readBytes(path), "[A]\r\nx=10\r\nw=newer\r\n\r\n[B]\r\nz=3\r\n");
  ASSERT_TRUE(ini.writeKeys("C", {{"k", QStringLiteral("1")}, {"l", QStringLiteral("2")}}));
  EXPECT_EQ(IniFile(path).readString("C", "l"), "2");
  // An empty list succeeds without creating the section.
  EXPECT_TRUE(ini.writeKeys("D", {}));
  EXPECT_FALSE(ini.hasSection("D"));
}

TEST_F(IniFileTest, EveryHandleSeesTheLatestWriteIncludingOutsideChanges) {
  IniFile a(path);
  // The "/./" spells the same file differently, so handles must agree by file and not by path
  // text.
  IniFile b(dir.path() + "/./s.ini");
  ASSERT_TRUE(a.writeString("S", "k", "1"));
  EXPECT_EQ(b.readString("S", "k"), "1");
  ASSERT_TRUE(b.writeInteger("S", "k", 2));
  EXPECT_EQ(a.readInteger("S", "k", 0), 2);
  writeBytes(path, "[S]\nk=outside-and-longer\n");  // another program rewrote the file
  EXPECT_EQ(a.readString("S", "k"), "outside-and-longer");
  {
    // A batch of reads looks at the file once, when it begins; after it the change is seen.
    const IniFile::ReadBatch batch(a);
    writeBytes(path, "[S]\nk=changed-during-the-batch\n");
    EXPECT_EQ(a.readString("S", "k"), "outside-and-longer");
    EXPECT_EQ(b.readString("S", "k"), "changed-during-the-batch") << "other handles are not held";
  }
  EXPECT_EQ(a.readString("S", "k"), "changed-during-the-batch");
}

TEST_F(IniFileTest, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Each thread has its own handle on the one file. A writer that stored a text read before
      // another thread's write would wipe out that write, and some of the 100 keys would be gone
      // at the end.
      IniFile ini(path);
      for (int i = 0; i < 25; ++i) ini.writeInteger(QString("T%1").arg(t), QString("K%1").arg(i), i);
    });
  for (auto& th : threads) th.join();
  IniFile ini(path);
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 25; ++i) EXPECT_EQ(ini.readInteger(QString("T%1").arg(t), QString("K%1").arg(i), -1), i);
}

TEST_F(IniFileTest, AFailedWriteIsReportedOnceToTheHandlerAndKeptInMemory) {
  QStringList heard;
  SetIniWriteFailureHandler([&](const WriteFailure& f) { heard << f.path; });
  IniFile ini(dir.file("missing-folder/s.ini"));
  EXPECT_FALSE(ini.writeString("S", "k", "v"));
  // The handler holds a reference to the local list heard, so it is removed before the test ends.
  SetIniWriteFailureHandler({});
  EXPECT_EQ(heard, QStringList{dir.file("missing-folder/s.ini")});
  EXPECT_EQ(ini.lastWriteFailure().reason(), WriteReason::NotFound);
  EXPECT_TRUE(ini.hasUnsavedChanges());
  // A new handle on this path sees the unsaved value, so it is kept per file and not inside the
  // handle that failed.
  EXPECT_EQ(IniFile(dir.file("missing-folder/s.ini")).readString("S", "k", "d"), "v");
  EXPECT_FALSE(QFileInfo::exists(dir.file("missing-folder/s.ini")));
  ASSERT_TRUE(QDir().mkpath(dir.file("missing-folder")));
  EXPECT_TRUE(ini.deleteKey("S", "other"));
  // This write also carries k from the failed one, which is why k stands before j in the bytes
  // below.
  EXPECT_TRUE(ini.writeString("S", "j", "w"));
  EXPECT_FALSE(ini.hasUnsavedChanges());
  EXPECT_EQ(readBytes(dir.file("missing-folder/s.ini")), "[S]\r\nk=v\r\nj=w\r\n");
}

// What a failed write kept in memory reaches the disk when asked, without another change.
TEST_F(IniFileTest, ChangesKeptInMemoryAreSavedWhenAsked) {
  IniFile ini(dir.file("later/s.ini"));
  EXPECT_FALSE(ini.writeString("Register", "0", "01A7"));
  // A failed save must keep the pending text, or the save after mkpath would have nothing to
  // store.
  EXPECT_FALSE(ini.saveChanges()) << "the folder is still missing";
  ASSERT_TRUE(QDir().mkpath(dir.file("later")));
  EXPECT_TRUE(ini.saveChanges());
  EXPECT_FALSE(ini.hasUnsavedChanges());
  EXPECT_EQ(readBytes(dir.file("later/s.ini")), "[Register]\r\n0=01A7\r\n");
  EXPECT_TRUE(ini.saveChanges()) << "nothing left to save";
}

// Settings files live in the program folder: a link there (a folder copied from elsewhere, or
// planted) never sends a write anywhere else. The link stays, the write fails and says why.
TEST_F(IniFileTest, NoWriteGoesThroughASymbolicLink) {
  const QString outside = dir.file("elsewhere.ini");
  writeBytes(outside, "[Config]\r\nLangId=Eng\r\n");
  const QString link = dir.file("Dalvo25.ini");
  ASSERT_TRUE(QFile::link(outside, link));
  IniFile ini(link);
  EXPECT_EQ(ini.readString("Config", "LangId"), "Eng") << "reading through it is harmless";
  EXPECT_FALSE(ini.writeString("Register", "0", "01A7"));
  EXPECT_EQ(ini.lastWriteFailure().reason(), WriteReason::SymbolicLink);
  EXPECT_EQ(ini.lastWriteFailure().path, link);
  EXPECT_FALSE(ini.writeKeys("Alias", {{"A1D1", QString("x")}}));
  EXPECT_EQ(readBytes(outside), "[Config]\r\nLangId=Eng\r\n");
  // Renaming a finished temporary over the link would replace it with an ordinary file, so the
  // link itself is checked as well as its target.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  // The two entries are the target and the link, both in this folder; a leftover temporary would
  // make three.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary left";
}

// The parameter part of an export file is read from memory, never from or to a file.
TEST_F(IniFileTest, SettingsReadFromBytesAnswerReadsAndTouchNoFile) {
  const std::unique_ptr<IniFile> ini = IniFile::fromBytes("[ProcParam]\r\nPoint=4\r\n");
  EXPECT_EQ(ini->readInteger("procparam", "POINT", -1), 4);
  // The write succeeds in memory only, and contents() returns the changed text.
  EXPECT_TRUE(ini->writeString("ProcParam", "Point", "5"));
  EXPECT_EQ(ini->contents(), "[ProcParam]\r\nPoint=5\r\n");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A settings file on a nearly full disk: a write that does not fit fails, the file on disk
// stays exactly as it was (never shorter), the value lives on in memory for this run, and the
// next write once there is room stores everything.
struct IniFileOnFullDisk : ::testing::TestWithParam<test::DiskKind> {};

TEST_P(IniFileOnFullDisk, AWriteThatDoesNotFitKeepsTheFileAndTheValue) {
  // The value written below is 6000 characters longer than the room left: 6000 for 0, 10096 for
  // 4096, 38768 for 32768. It cannot fit in any round.
  for (const qint64 room : {qint64(0), qint64(4096), qint64(8192), qint64(32768)}) {
    SCOPED_TRACE(room);
    test::FullDisk disk(GetParam(), 256 * 1024);
    SKIP_UNLESS_DISK(disk);
    const QString path = disk.file("Dalvo25.ini");
    const QByteArray before = "[Config]\r\nLangId=Eng\r\nUses=7\r\n\r\n[Register]\r\n0=01A7\r\n";
    writeBytes(path, before);
    IniFile ini(path);
    ASSERT_EQ(ini.readString("Config", "LangId"), "Eng");
    disk.fill(room);
    // More than the room, and for the smaller rooms less than a stream buffer, so that the
    // failure comes only with the flush.
    const QString big(room + 6000, QLatin1Char('x'));
    EXPECT_FALSE(ini.writeString("Alias", "A1D1", big));
    EXPECT_EQ(readBytes(path), before) << "never shorter, never torn";
    // Compared inside EXPECT_TRUE, so a mismatch does not print thousands of characters.
    EXPECT_TRUE(ini.readString("Alias", "A1D1") == big) << "the value stays in memory";
    EXPECT_EQ(IniFile(path).readString("Register", "0"), "01A7");
    EXPECT_EQ(ini.lastWriteFailure().reason(), WriteReason::NoSpace);

    disk.makeRoom();
    // Only Uses is changed here, yet the pending A1D1 must reach the disk with it, and the success
    // clears the recorded failure.
    ASSERT_TRUE(ini.writeString("Config", "Uses", "8"));
    EXPECT_FALSE(ini.lastWriteFailure().failed());
    const QByteArray after = readBytes(path);
    EXPECT_TRUE(after.contains("A1D1=" + big.toLatin1())) << "the value kept in memory is written too";
    EXPECT_TRUE(after.contains("Uses=8\r\n"));
  }
}

INSTANTIATE_TEST_SUITE_P(Disks, IniFileOnFullDisk, ::testing::Values(test::DiskKind::Real, test::DiskKind::Simulated),
                         test::diskKindName);
