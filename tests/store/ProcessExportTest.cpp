/*
 * Checks that a stored process, a parameter file plus a sample file, survives the trip through one
 * export file and back. The fixture writes a fresh pair into a temporary store; the tests export
 * it, import it intact or with altered bytes, and compare files byte for byte, so a refused or
 * failed transfer has to leave the disk as it was. An export file starts with a 16-byte name field
 * and two little-endian 32-bit lengths, then come the parameter bytes and the sample bytes. Other
 * tests cover the folders offered to file dialogs and transfers on a nearly full disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QtEndian>

#include "model/Language.h"
#include "store/ProcessExport.h"
#include "store/ProcessStore.h"
#include "platform/IniFile.h"
#include "platform/StatusSink.h"
#include "support/FullDisk.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// The keys agree with each other: four points ten seconds apart put the last one at 09:30:15 + 3 *
// 10 s = 09:30:45. Adapter01 has mask 0 and two codes, so a row is two floats, 8 bytes. Byte 0x01
// in the comment stands for a line break and comes back from ReadComment as \r\n.
const char kParams[] =
    "[ProcParam]\nStartTime=09:30:15\nStartDay=14\nStartMonth=5\nStartYear=2020\nStopTime=09:30:45\n"
    "StopDay=14\nStopMonth=5\nStopYear=2020\nPoint=4\nPeriod=10 sec\nAdapter01=0,4,130\n[Note]\nComment=Фасад\x01север\n";

// Every file below `root` with its bytes, keyed by the path relative to `root`.
QMap<QString, QByteArray> snapshot(const QString& root) {
  QMap<QString, QByteArray> files;
  // Hidden and System are included so that a hidden temporary or a dangling link also counts as a
  // change. Folders are not recorded, so an empty folder left behind would not show in a
  // comparison.
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(root).relativeFilePath(path), readBytes(path));
  }
  return files;
}

// Gives each test its own store in Data and a separate out folder, so export files and candidates
// do not appear in listings of the store.
struct ProcessExportTest : ::testing::Test {
  // Must stay the first member: the paths below are built from it, and members are initialised in
  // declaration order. For the same reason data has to precede ini and bin.
  TempDir home;
  QString data = home.path() + "/Data";
  QString ini = data + "/200514_0930.ini";
  QString bin = data + "/200514_0930.bin";
  QString exported = home.path() + "/out/200514_0930.dlv6";

  // The status lines are compared with English text, so the language is set here and put back in
  // TearDown for the tests that run afterwards.
  void SetUp() override {
    setLangId(LangEnglish);
    QDir().mkpath(home.path() + "/out");
    // More than two chunks of samples, so the copy crosses chunk borders.
    std::vector<float> samples;
    // The values run from -100 to 524.75 in steps of 0.25, which a float holds exactly. No two are
    // equal, so a chunk that is lost, repeated or moved changes the bytes. 2500 values make 10000
    // bytes, or 1250 rows, far more than Point=4 accounts for.
    for (int i = 0; i < 2500; ++i) samples.push_back(float(i) * 0.25f - 100.f);
    writeProcess(data, "200514_0930", QString::fromUtf8(kParams), floatBytes(samples));
  }
  void TearDown() override { setLangId(LangRussian); }

  // Exports the fixture's pair and returns the bytes of the resulting file. It uses EXPECT because
  // the ASSERT macros cannot be used in a function that returns a value; a failed export is
  // therefore reported and the caller carries on.
  QByteArray exportBytes() {
    const TransferResult r = ExportProcess(ini, exported);
    EXPECT_TRUE(r.ok()) << r.text(LangEnglish).toStdString();
    return readBytes(exported);
  }
  // Writes `bytes` as an export file beside the good one and imports it.
  TransferResult importBytes(const QByteArray& bytes) {
    const QString path = home.path() + "/out/candidate.dlv6";
    writeBytes(path, bytes);
    return ImportProcess(path, data);
  }
};

}  // namespace

TEST_F(ProcessExportTest, ExportWritesNameFieldLengthsAndBothFiles) {
  // The expected bytes are read back from the store instead of being taken from kParams, so the
  // comparison does not depend on how writeProcess encodes the text.
  const QByteArray params = readBytes(ini), samples = readBytes(bin);
  RecordingStatusSink status;
  const TransferResult r = ExportProcess(ini, exported, &status);
  ASSERT_TRUE(r.ok()) << r.text(LangEnglish).toStdString();
  EXPECT_EQ(r.baseName, "200514_0930");
  EXPECT_EQ(status.lines(), QStringList{"Saving file \"" + exported + "\""});

  const QByteArray file = readBytes(exported);
  // This has to be an ASSERT: the reads at offsets 16 and 20 would run past the end of a file
  // shorter than 24 bytes. The 24 is 16 for the name field plus twice 4 for the lengths.
  ASSERT_EQ(file.size(), 24 + params.size() + samples.size());
  // The explicit length 16 is needed because the text holds NUL bytes; without it the array would
  // end after the 11 name characters and the padding would go unchecked.
  EXPECT_EQ(file.left(16), QByteArray("200514_0930\0\0\0\0\0", 16));
  EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 16), quint32(params.size()));
  EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 20), quint32(samples.size()));
  EXPECT_EQ(file.mid(24, params.size()), params);
  EXPECT_EQ(file.mid(24 + params.size()), samples);
}

TEST_F(ProcessExportTest, ExportDeleteImportGivesIdenticalFiles) {
  const QByteArray params = readBytes(ini), samples = readBytes(bin);
  exportBytes();
  // DeleteProcess returns the paths it could not remove, so an empty list means both files went.
  // The import below then has to recreate the pair instead of finding it in place.
  EXPECT_TRUE(DeleteProcess(ini).isEmpty());
  ASSERT_FALSE(QFile::exists(ini));

  RecordingStatusSink status;
  const TransferResult r = ImportProcess(exported, data, &status);
  ASSERT_TRUE(r.ok()) << r.text(LangEnglish).toStdString();
  EXPECT_EQ(r.baseName, "200514_0930");
  EXPECT_EQ(r.paramsPath, ini);
  EXPECT_EQ(r.samplesPath, bin);
  EXPECT_EQ(status.lines(), QStringList{"Opening File  \"" + exported + "\""});
  EXPECT_EQ(readBytes(ini), params);
  EXPECT_EQ(readBytes(bin), samples);
  EXPECT_EQ(ReadComment(ini), QString::fromUtf8("Фасад\r\nсевер"));
}

TEST_F(ProcessExportTest, ReimportReplacesTheStoredPairCommentIncluded) {
  const QByteArray params = readBytes(ini), samples = readBytes(bin);
  exportBytes();
  // The stored pair changes after the export: another comment, more samples.
  ASSERT_TRUE(WriteComment(ini, "changed later"));
  // Doubling the samples to 20000 bytes makes the stored file longer than the imported one. An
  // import that overwrote the start without shortening the file would leave the old tail and fail
  // the comparison.
  writeBytes(bin, samples + samples);
  const QString otherProcess = data + "/200601_1200.ini";
  writeBytes(otherProcess, "[ProcParam]\r\nStartDay=1\r\n");

  const TransferResult r = ImportProcess(exported, data);
  ASSERT_TRUE(r.ok()) << r.text(LangEnglish).toStdString();
  EXPECT_EQ(readBytes(ini), params);
  EXPECT_EQ(readBytes(bin), samples);
  EXPECT_EQ(ReadComment(ini), QString::fromUtf8("Фасад\r\nсевер"));
  EXPECT_EQ(readBytes(otherProcess), "[ProcParam]\r\nStartDay=1\r\n");
  // The three are the restored pair and the parameter file of the other process, which the import
  // must leave alone.
  EXPECT_EQ(QDir(data).entryList(QDir::Files).size(), 3) << "no temporaries left behind";
}

// A damaged file is refused before anything is created, whatever its name field says.
TEST_F(ProcessExportTest, DamagedFilesWriteNothingAnywhere) {
  const QByteArray good = exportBytes();
  // With the pair gone, a file that a refused import creates stands out as a new entry in the
  // snapshot, where otherwise it might be a rewrite with equal bytes.
  QFile::remove(ini);
  QFile::remove(bin);
  // Replaces just the 11 name characters and keeps the padding, lengths and contents, so the name
  // is the one thing wrong. A shorter name is filled up with NULs: the ten characters of
  // 200514_093 get one.
  auto withName = [&](const QByteArray& name) { return QByteArray(name).leftJustified(11, '\0', true) + good.mid(11); };
  // Overwrites the two length fields without touching the contents. In the overflow case
  // 0xFFFFFFFF acts as -1 in 32-bit arithmetic, so adding l1 + l2 + 1 wraps round to exactly l1 +
  // l2, the true total.
  auto withLengths = [&](quint32 params, quint32 samples) {
    QByteArray b = good;
    qToLittleEndian(params, b.data() + 16);
    qToLittleEndian(samples, b.data() + 20);
    return b;
  };
  const quint32 l1 = qFromLittleEndian<quint32>(good.constData() + 16);
  const quint32 l2 = qFromLittleEndian<quint32>(good.constData() + 20);
  struct Case { const char* what; QByteArray bytes; };
  const Case cases[] = {
      {"one byte too long", good + 'x'},
      {"truncated by one byte", good.chopped(1)},
      {"truncated in the header", good.left(20)},
      {"empty", QByteArray()},
      {"letters in the name field", withName("ABCDEF_1234")},
      {"parent folder in the name field", withName("../514_0930")},
      {"slash in the name field", withName("20/514_0930")},
      {"backslash in the name field", withName("20\\514_0930")},
      {"absolute path in the name field", withName("/tmp/4_0930")},
      {"no underscore", withName("200514-0930")},
      {"short name", withName("200514_093")},
      // Their 32-bit sum equals the true one: only a wide sum sees the mismatch.
      {"lengths that overflow 32 bits", withLengths(0xFFFFFFFFu, l1 + l2 + 1)},
      {"sample length one too large", withLengths(l1, l2 + 1)},
  };
  for (const Case& c : cases) {
    const QString candidate = home.path() + "/out/candidate.dlv6";
    writeBytes(candidate, c.bytes);
    // Taken after the candidate is written, so the candidate itself is no difference. It covers
    // the whole temporary folder and not just the store, which also catches files placed outside
    // Data.
    const QMap<QString, QByteArray> before = snapshot(home.path());
    const TransferResult r = ImportProcess(candidate, data);
    EXPECT_EQ(r.failure, TransferFailure::Damaged) << c.what;
    EXPECT_EQ(r.text(LangEnglish), "File is not readable or damaged: " + candidate) << c.what;
    EXPECT_EQ(r.text(LangRussian), QString::fromUtf8("Файл не читается или испорчен: ") + candidate)
        << c.what;
    EXPECT_TRUE(snapshot(home.path()) == before) << c.what;
    // This is where ../514_0930 would land if the name field were joined to the store folder as it
    // stands.
    EXPECT_FALSE(QFile::exists(home.path() + "/514_0930.ini")) << c.what;
  }
  // The bytes after the 11 name characters are not part of the check.
  QByteArray tail = good;
  // Index 12 lies in the padding at 11 to 15, so the file still names the same process and the
  // import succeeds.
  tail[12] = 'x';
  EXPECT_TRUE(importBytes(tail).ok());
}

// The parameter part is checked before anything is written: a file whose pair the list would not
// show, or whose table would cut the samples wrongly, is refused and says what is wrong.
TEST_F(ProcessExportTest, AParameterPartThatDoesNotFitItsSamplesWritesNothing) {
  const QByteArray good = exportBytes();
  QFile::remove(ini);
  QFile::remove(bin);
  const quint32 l1 = qFromLittleEndian<quint32>(good.constData() + 16);
  const QByteArray samples = good.mid(24 + l1);  // 2500 values: 1250 rows of the two channels
  // Builds a file whose name and lengths are right for the given parts, so a refusal can come only
  // from what the parameter text says about the samples.
  auto withParts = [&](const QByteArray& params, const QByteArray& sampleBytes) {
    QByteArray b = good.left(16);
    // Makes room for the two length fields. The eight added bytes have no defined value until the
    // next two lines fill them.
    b.resize(24);
    qToLittleEndian(quint32(params.size()), b.data() + 16);
    qToLittleEndian(quint32(sampleBytes.size()), b.data() + 20);
    return b + params + sampleBytes;
  };
  auto params = [](const char* text) { return toCp1251(QString::fromUtf8(text).replace("\n", "\r\n")); };
  // Ends with a line break and stays inside the ProcParam section, so the cases can append their
  // own Point and Adapter01 keys directly.
  const char* start = "[ProcParam]\nStartTime=09:30:15\nStartDay=14\nStartMonth=5\nStartYear=2020\nPeriod=10 sec\n";
  struct Case { const char* what; QByteArray bytes; const char* english; };
  // The samples are 10000 bytes. Codes 4,130,19 make rows of 12 bytes, and 10000 / 12 leaves a
  // remainder of 4, so no whole number of rows fits. Adapter01=0 has no code and gives rows of 0
  // bytes, which cannot account for any samples.
  const Case cases[] = {
      {"not a parameter file at all", withParts(QByteArray(200, '\x07'), samples), "no ProcParam section"},
      {"no StartDay (the list would not show it)",
       withParts(params("[ProcParam]\nPoint=4\nAdapter01=0,4,130\n"), samples), "no valid StartDay value"},
      {"Point not a number", withParts(params((QByteArray(start) + "Point=many\nAdapter01=0,4,130\n").constData()), samples),
       "no valid Point value"},
      {"a layout that does not cut the samples into whole rows",
       withParts(params((QByteArray(start) + "Point=4\nAdapter01=0,4,130,19\n").constData()), samples),
       "Point=4 of 12 bytes does not fit 10000 bytes of samples"},
      {"samples but no channel", withParts(params((QByteArray(start) + "Point=4\nAdapter01=0\n").constData()), samples),
       "Point=4 of 0 bytes does not fit 10000 bytes of samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString candidate = home.path() + "/out/candidate.dlv6";
    writeBytes(candidate, c.bytes);
    const QMap<QString, QByteArray> before = snapshot(home.path());
    const TransferResult r = ImportProcess(candidate, data);
    EXPECT_EQ(r.failure, TransferFailure::Damaged);
    EXPECT_EQ(r.text(LangEnglish),
              QString("The process parameters in the file are damaged (%1): %2").arg(c.english, candidate));
    EXPECT_TRUE(r.text(LangRussian).startsWith(QString::fromUtf8("Параметры процесса в файле испорчены (")));
    EXPECT_TRUE(snapshot(home.path()) == before);
  }
  // Samples beyond Point (a recording exported between an append and its Point) are kept.
  const TransferResult longer =
      importBytes(withParts(params((QByteArray(start) + "Point=1200\nAdapter01=0,4,130\n").constData()), samples));
  EXPECT_TRUE(longer.ok()) << longer.text(LangEnglish).toStdString();
}

// A store copied from elsewhere may hold links: the import replaces none of its files through
// one, and says why.
TEST_F(ProcessExportTest, AnImportNeverWritesThroughALinkInTheStore) {
  exportBytes();
  const QString outside = home.path() + "/outside.ini";
  writeBytes(outside, "somebody else's file");
  ASSERT_TRUE(QFile::remove(ini));
  // The link target exists and lies outside the store, so a write that followed the link would
  // succeed and show up in the target's contents.
  ASSERT_TRUE(QFile::link(outside, ini));
  const TransferResult r = ImportProcess(exported, data);
  EXPECT_EQ(r.failure, TransferFailure::WriteFailed);
  EXPECT_EQ(r.text(LangEnglish),
            "Can't write file " + ini + ": it is a symbolic link, and the program writes nothing through a link");
  EXPECT_TRUE(r.text(LangRussian).endsWith(QString::fromUtf8("это символическая ссылка, а через ссылки программа не пишет")));
  EXPECT_EQ(readBytes(outside), "somebody else's file");
  EXPECT_TRUE(QFileInfo(ini).isSymLink());
  // The two entries are the link, still in place of the parameter file, and the sample file.
  EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2) << "no temporary left";
}

TEST_F(ProcessExportTest, ImportFailuresNameTheFileInvolved) {
  exportBytes();
  const TransferResult missing = ImportProcess(home.path() + "/out/none.dlv6", data);
  EXPECT_EQ(missing.failure, TransferFailure::SourceNotOpened);

  // A store folder that cannot hold files: the parameter file cannot be created.
  const QString blocked = home.path() + "/blocked";
  // A plain file stands where the store folder should be, so nothing can be created below it. The
  // message names the parameter file the import wanted to create, and the plain file has to keep
  // its contents.
  writeBytes(blocked, "not a folder");
  const TransferResult r = ImportProcess(exported, blocked);
  EXPECT_EQ(r.failure, TransferFailure::WriteFailed);
  EXPECT_EQ(r.text(LangEnglish), "Can't create data file. It may be no free space or disk is write protected: " + blocked +
                          "/200514_0930.ini");
  EXPECT_EQ(readBytes(blocked), "not a folder");
}

TEST_F(ProcessExportTest, ExportFailuresKeepAnExistingTarget) {
  writeBytes(exported, "an older export");
  QFile::remove(bin);
  // CheckExportSources reports the same missing sample file as ExportProcess does, but needs no
  // target path.
  TransferResult r = CheckExportSources(ini);
  EXPECT_EQ(r.failure, TransferFailure::SourceNotOpened);
  EXPECT_EQ(r.text(LangEnglish), "Can't read data file " + bin);
  r = ExportProcess(ini, exported);
  EXPECT_EQ(r.text(LangEnglish), "Can't read data file " + bin);
  EXPECT_EQ(readBytes(exported), "an older export");

  // Four bytes are half a row of the two channels, yet the check passes: it does not measure the
  // samples against the layout.
  writeBytes(bin, "1234");
  EXPECT_TRUE(CheckExportSources(ini).ok());
  r = ExportProcess(ini, home.path() + "/no such folder/x.dlv6");
  EXPECT_EQ(r.failure, TransferFailure::TargetNotCreated);
  EXPECT_EQ(r.text(LangRussian),
            QString::fromUtf8("Не удается создать файл. Возможно, нет места на диске или диск защищен от записи"));

  // The pair itself is never a target.
  const QByteArray params = readBytes(ini);
  // The third spelling names the parameter file by a detour through the parent folder, so
  // comparing the paths as plain text would miss that it is the same file.
  for (const QString& own : {ini, bin, data + "/../Data/200514_0930.ini"}) {
    EXPECT_EQ(ExportProcess(ini, own).failure, TransferFailure::TargetNotCreated) << own.toStdString();
  }
  EXPECT_EQ(readBytes(ini), params);
  EXPECT_EQ(readBytes(bin), "1234");

  // A parameter file whose name is no process name would give a file no import accepts.
  const QString odd = data + "/abcdef_ghij.ini";
  // The copy has valid contents and gets a sample file beside it, so the name alone is the reason
  // for the refusal.
  QFile::copy(ini, odd);
  writeBytes(data + "/abcdef_ghij.bin", "1234");
  r = ExportProcess(odd, exported);
  EXPECT_EQ(r.failure, TransferFailure::NotProcessFile);
  EXPECT_EQ(r.text(LangEnglish), "Not a process file: " + odd);
  EXPECT_EQ(readBytes(exported), "an older export");
}

TEST_F(ProcessExportTest, DialogsStartInTheLastFolderOrTheFallback) {
  const QString sep = QDir::separator();
  const QString program = QDir::toNativeSeparators(home.path());
  IniFile settings(home.file("Dalvo25.ini"));

  // Nothing stored yet: the fallback folder, with the separator added.
  DialogStart save = ExportDialogStart(settings, home.path(), ini);
  EXPECT_EQ(save.folder, program + sep);
  EXPECT_EQ(save.fileName, "200514_0930.dlv6");

  // The folder of the chosen file is remembered with a trailing separator and used next time.
  ASSERT_TRUE(RememberSaveFolder(settings, home.path() + "/out/200514_0930.dlv6"));
  EXPECT_EQ(settings.readString("Config", "LastSavePath"), QDir::toNativeSeparators(home.path() + "/out") + sep);
  save = ExportDialogStart(settings, home.path(), ini);
  EXPECT_EQ(save.path(), QDir::toNativeSeparators(home.path() + "/out") + sep + "200514_0930.dlv6");

  // Open: the first *.dlv6 of the folder, "." when there is none, the fallback when the
  // stored folder is gone.
  EXPECT_EQ(ImportDialogStart(settings, home.path()).fileName, ".");
  ASSERT_TRUE(RememberReadFolder(settings, home.path() + "/out/b.dlv6"));
  writeBytes(home.path() + "/out/b.dlv6", "b");
  // The capital extension checks that the match ignores case: a.DLV6 comes before b.dlv6, and
  // 0.txt, which would sort first, is passed over.
  writeBytes(home.path() + "/out/a.DLV6", "a");
  writeBytes(home.path() + "/out/0.txt", "0");
  DialogStart open = ImportDialogStart(settings, home.path());
  EXPECT_EQ(open.folder, QDir::toNativeSeparators(home.path() + "/out") + sep);
  EXPECT_EQ(open.fileName, "a.DLV6");

  settings.writeString("Config", "LastReadPath", home.path() + "/gone");
  EXPECT_EQ(ImportDialogStart(settings, home.path()).folder, program + sep);
  settings.writeString("Config", "LastReadPath", home.path() + "/out/b.dlv6");  // a file, not a folder
  EXPECT_EQ(ImportDialogStart(settings, home.path()).folder, program + sep);
  settings.writeString("Config", "LastReadPath", home.path() + "/out");  // no trailing separator
  EXPECT_EQ(ImportDialogStart(settings, home.path()).folder, QDir::toNativeSeparators(home.path() + "/out") + sep);
}

namespace {

// An export and an import onto a nearly full disk, at several room sizes: the old export file
// and the stored pair stay byte for byte, nothing is left beside them, and the same command
// succeeds once there is room.
struct TransferOnFullDisk : ::testing::TestWithParam<DiskKind> {};

TEST_P(TransferOnFullDisk, AFailedCopyKeepsTheOldFilesAndARunWithRoomSucceeds) {
  setLangId(LangEnglish);
  // The largest room, 12288 bytes, would hold the small parameter file but not the samples. The
  // import must therefore not put the new parameters in place before the samples are known to fit,
  // or the store would end up with a mixed pair.
  std::vector<float> samples(6000, 21.5f);  // 24 000 bytes: more than the rooms below
  for (const qint64 room : {qint64(0), qint64(4096), qint64(12288)}) {
    SCOPED_TRACE(room);
    FullDisk disk(GetParam(), 1 << 20);
    SKIP_UNLESS_DISK(disk);
    const QString data = disk.file("Data");
    writeProcess(data, "200514_0930", QString::fromUtf8(kParams), floatBytes(samples));
    const QString target = disk.file("200514_0930.dlv6");
    writeBytes(target, "an older export");
    // This export is made while there is still room. It is the source of the import on the full
    // disk and later the reference for the repeated export.
    ASSERT_TRUE(ExportProcess(data + "/200514_0930.ini", disk.file("import.dlv6")).ok());
    const QString store = disk.file("Store");  // holds an older pair of the same process
    writeProcess(store, "200514_0930", "[ProcParam]\nPoint=1\n[Note]\nComment=older pair\n", floatBytes({1.f, 2.f}));
    // Taken before the disk is filled and compared after room is made again, so the filling itself
    // does not count as a difference.
    const auto before = snapshot(disk.path());

    disk.fill(room);
    const TransferResult exported = ExportProcess(data + "/200514_0930.ini", target);
    const TransferResult imported = ImportProcess(disk.file("import.dlv6"), store);
    disk.makeRoom();
    EXPECT_EQ(exported.failure, TransferFailure::WriteFailed);
    EXPECT_EQ(exported.text(LangEnglish), "Can't create data file. It may be no free space or disk is write protected: " + target);
    EXPECT_EQ(imported.failure, TransferFailure::WriteFailed);
    EXPECT_EQ(snapshot(disk.path()), before) << "old files whole, no temporary beside them";

    // The same two calls are repeated with the same paths, which shows that the failed attempts
    // left nothing that blocks a later one.
    EXPECT_TRUE(ExportProcess(data + "/200514_0930.ini", target).ok());
    EXPECT_EQ(readBytes(target), readBytes(disk.file("import.dlv6")));
    ASSERT_TRUE(ImportProcess(disk.file("import.dlv6"), store).ok());
    EXPECT_EQ(readBytes(store + "/200514_0930.bin"), floatBytes(samples));
    EXPECT_EQ(ReadComment(store + "/200514_0930.ini"), QString::fromUtf8("Фасад\r\nсевер"));
  }
}

// Runs the test once for each kind of disk, with diskKindName supplying the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Disks, TransferOnFullDisk, ::testing::Values(DiskKind::Real, DiskKind::Simulated), diskKindName);

}  // namespace
