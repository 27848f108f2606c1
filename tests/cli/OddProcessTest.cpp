// Odd and hostile stored processes through every reader of dalvo-cli: whatever Point claims,
// each command uses the rows the sample file holds, ends in time bounded by the file, keeps its
// exit status and says so once on stderr, in the same words everywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include "support/CliRunner.h"
#include "support/ProcessFixture.h"

using namespace dalvo::test;

namespace {

constexpr char kBase[] = "200514_0930";

QString iniText(const QString& point, const QString& adapters) {
  return QStringLiteral("[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\nStopTime=10:00:00\n"
                        "StopDay=14\nStopMonth=5\nStopYear=2020\nPoint=%1\nPeriod=1 min\n%2[Note]\nComment=Фасад\n")
      .arg(point, adapters);
}

// Ten rows of two temperatures (adapter 1, sensors 1 and 2), the first above 30 in rows 4 and 5.
QByteArray tenRows() {
  std::vector<float> v;
  for (int r = 0; r < 10; ++r) v.insert(v.end(), {r == 4 || r == 5 ? 31.f : 20.f + r, 40.f});
  return floatBytes(v);
}

struct CliOddProcessTest : ::testing::Test {
  TempDir home;
  QString data = home.path() + "/Data";
  QString bin = data + "/" + kBase + ".bin";
  void SetUp() override {
    writeBytes(home.file("Config/Alarm.ini"), "[Max]\r\nA1D1_On=Yes\r\nA1D1_Val=30\r\n");
    writeBytes(home.file("Config/Reports.ini"), "[Report1]\r\nTitle=T\r\nChBox1=Yes\r\nAd1=1\r\nD1=1\r\n");
  }
  void store(const QString& point, const QString& adapters, const QByteArray& samples) {
    writeProcess(data, kBase, iniText(point, adapters), samples);
  }
  CliResult run(const QStringList& args) { return runCli(QStringList{"--home", home.path(), "--lang", "eng"} + args); }
  QString note(int held, const QString& claimed) const {
    return QStringLiteral("The data file holds only %1 of %2 samples: %3").arg(held).arg(claimed, QDir::toNativeSeparators(bin));
  }
  static int pdfPages(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
      if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
  }
};

}  // namespace

// Point = 1 000 000 with ten rows on disk printed 1 000 002 table lines and an 18 868-page PDF;
// 2147483647 ran for hours. Every reader now stops at the tenth row and says so once.
TEST_F(CliOddProcessTest, EveryReaderStopsAtTheRowsTheFileHoldsAndSaysSoOnce) {
  for (const QString point : {"1000000", "2147483647"}) {
    SCOPED_TRACE(point.toStdString());
    store(point, "Adapter01=0,4,4\n", tenRows());
    const QString line = note(10, point) + "\n";

    CliResult r = run({"table", kBase});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.count("\r\n"), 12);
    EXPECT_EQ(QString::fromUtf8(r.err), line);

    r = run({"report", kBase, "--report", "1", "-o", home.file("r.pdf")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.err), line);
    EXPECT_EQ(pdfPages(home.file("r.pdf")), 1);
    r = run({"report", kBase, "--report", "1", "-o", home.file("r.csv")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readBytes(home.file("r.csv")).count("\r\n"), 1 + 10);

    r = run({"check", kBase});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out.count('\n'), 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(line)) << r.err.toStdString();
    EXPECT_EQ(r.err.count("holds only"), 1);

    for (const QStringList& which : {QStringList{"--column", "1"}, QStringList{"--set", "1"}}) {
      r = run(QStringList{"graph", kBase} + which + QStringList{"-o", home.file("g.png")});
      EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
      EXPECT_EQ(QString::fromUtf8(r.err), line) << which.join(' ').toStdString();
    }
  }
}

// A process without channels holds no rows, whatever Point says: an empty table with the note.
TEST_F(CliOddProcessTest, AProcessWithoutChannelsIsAnEmptyTable) {
  for (const QString adapters : {"", "Adapter01=0\n", "Adapter01=255,4,4\n"}) {
    store("2147483647", adapters, {});
    const CliResult r = run({"table", kBase});
    EXPECT_EQ(r.exitCode, 0) << adapters.toStdString();
    EXPECT_EQ(r.out, "Date\tTime\r\nd:m:y\th:m\r\n");
    EXPECT_EQ(QString::fromUtf8(r.err), note(0, "2147483647") + "\n");
  }
}

// A 1 KB export file of such a process imports (exit 0, as before) and now says what it holds;
// the table of what was imported is bounded.
TEST_F(CliOddProcessTest, AnImportedShortProcessIsToldAndBounded) {
  QString ini = iniText("2147483647", "Adapter01=0,4,4\n");
  ini.replace("\n", "\r\n");
  const QByteArray params = ini.toUtf8(), samples = tenRows();
  QByteArray file = QByteArray(kBase) + QByteArray(5, '\0');
  file.resize(24);
  qToLittleEndian<quint32>(quint32(params.size()), file.data() + 16);
  qToLittleEndian<quint32>(quint32(samples.size()), file.data() + 20);
  writeBytes(home.file("odd.dlv6"), file + params + samples);
  CliResult r = run({"import", home.file("odd.dlv6")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QByteArray(kBase) + "\n");
  EXPECT_EQ(QString::fromUtf8(r.err), note(10, "2147483647") + "\n");
  r = run({"table", kBase});
  EXPECT_EQ(r.out.count("\r\n"), 12);
}

// Rows torn at the end and every special pattern: the whole rows are shown, the special values
// as "...", nothing is said when Point agrees with the whole rows.
TEST_F(CliOddProcessTest, RaggedFilesAndSpecialValues) {
  const std::vector<std::uint32_t> specials = {0x7FC00000u, 0xFF800000u, 0x7F800000u, 0x7E9676ABu,
                                               0xFE9676ABu, 0xFFFFFFFFu, 0xFFC00001u, 0x00000001u};
  QByteArray samples = wordBytes(specials) + QByteArray("\x01\x02\x03", 3);  // four rows and a torn fifth
  store("4", "Adapter01=0,4,4\n", samples);
  CliResult r = run({"table", kBase});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[2].section('\t', 2), "...\t...");
  EXPECT_EQ(lines[4].section('\t', 2), "...\t...");
  EXPECT_EQ(lines[5].section('\t', 2), "...\t0,00");
  store("5", "Adapter01=0,4,4\n", samples);
  r = run({"table", kBase});
  EXPECT_EQ(QString::fromUtf8(r.err), note(4, "5") + "\n");
}
