// dalvo-cli report: the report of Config/Reports.ini or of columns given, in the format of the
// file's extension, with the messages and exit codes of the other commands.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "support/CliRunner.h"
#include "support/ProcessFixture.h"

using namespace dalvo::test;

namespace {

// The store holds one process of two samples with two sensors. Each test starts with its own
// temporary home, so files written by one are not seen by another.
struct CliReportTest : ::testing::Test {
  TempDir home;
  void SetUp() override {
    // Samples lie row after row: 21.456 and 55 belong to 09:30, 22.5 and 56 to 09:31, one period
    // later.
    writeProcess(home.path() + "/Data", "200514_0930",
                 "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
                 "Point=2\nPeriod=1 min\nAdapter01=0,4,19\n[Note]\nComment=Фасад\n",
                 floatBytes({21.456f, 55.f, 22.5f, 56.f}));
    // The settings file is CP1251, not UTF-8, hence the conversion of the Cyrillic title. D1=2
    // puts sensor 2 in the first column and D2=1 puts sensor 1 in the second.
    writeBytes(home.file("Config/Reports.ini"),
               dalvo::toCp1251(QStringLiteral("[Report2]\r\nTitle=Стена\r\nAddComment=Yes\r\nChBox1=Yes\r\nAd1=1\r\nD1=2\r\n"
                                       "ChBox2=Yes\r\nAd2=1\r\nD2=1\r\n")));
  }
  // Needs pdftotext on the PATH. If it can't start, the text comes back empty and the checks on
  // its content fail.
  QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

}  // namespace

TEST_F(CliReportTest, AReportOfTheSettingsFileAsPdf) {
  const QString out = home.file("r.pdf");
  const CliResult r = runCli({"--home", home.path(), "report", "200514_0930", "--report", "2", "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString text = pdfText(out);
  EXPECT_TRUE(text.contains(QStringLiteral("Стена")));
  EXPECT_TRUE(text.contains(QStringLiteral("Фасад")));
  // 21.456 is shown rounded to two places with a decimal comma.
  EXPECT_TRUE(text.contains(QStringLiteral("21,46")));
  EXPECT_TRUE(text.contains(QStringLiteral("09:31")));
  // Humidity (sensor 2) before temperature, as the settings order them.
  EXPECT_LT(text.indexOf(QStringLiteral("56")), text.indexOf(QStringLiteral("22,50")));
}

TEST_F(CliReportTest, ColumnsTitleAndCommentGivenOnTheCommandLine) {
  const QString out = home.file("r.csv");
  const CliResult r = runCli({"--home", home.path(), "--lang", "eng", "report", "200514_0930", "--column", "1:1",
                              "--column", "1:1", "--title", "T", "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // mid(3) drops the three bytes that stand before the header line.
  const QStringList lines = QString::fromUtf8(readBytes(out).mid(3)).split("\r\n");
  EXPECT_TRUE(lines[0].startsWith("Date;Time;"));
  // A column given twice is printed twice. The title takes no line here, since the column heads
  // come first.
  EXPECT_EQ(lines[1], QStringLiteral("14.5.2020;09:30;21,46;21,46"));
  const QString txt = home.file("r.txt");
  ASSERT_EQ(runCli({"--home", home.path(), "report", "200514_0930", "--column", "1:2", "--title", "Заголовок",
                    "--comment", "из командной строки", "-o", txt}).exitCode, 0);
  const QStringList t = QString::fromUtf8(readBytes(txt)).split("\r\n");
  EXPECT_EQ(t[0], QStringLiteral("Заголовок"));
  EXPECT_EQ(t[1], QStringLiteral("из командной строки"));
}

TEST_F(CliReportTest, FailuresAndUsageErrors) {
  const QString out = home.file("r.pdf");
  // Adapter 7 is a well-formed choice that this process has no data for, so the command fails with
  // 1. The column 1:9 below is refused as a usage error with 2.
  CliResult r = runCli({"--home", home.path(), "report", "200514_0930", "--column", "7:1", "-o", out});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(QString::fromUtf8(r.err).trimmed(), QStringLiteral("Выбранный процесс не содержит данных для данного отчета"));
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_EQ(runCli({"--home", home.path(), "report", "200514_0930", "--report", "2", "-o", home.file("r.doc")}).exitCode, 2);
  EXPECT_EQ(runCli({"--home", home.path(), "report", "200514_0930", "--report", "21", "-o", out}).exitCode, 2);
  EXPECT_EQ(runCli({"--home", home.path(), "report", "200514_0930", "--column", "1:9", "-o", out}).exitCode, 2);
  // Neither a report nor a column is given, so there is nothing to print.
  EXPECT_EQ(runCli({"--home", home.path(), "report", "200514_0930", "-o", out}).exitCode, 2);
  // The command doesn't create missing folders; a target it can't write is a failure of the run,
  // not of usage.
  r = runCli({"--home", home.path(), "report", "200514_0930", "--report", "2", "-o", home.file("no/such/dir/r.pdf")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(QStringLiteral("Не удалось записать отчет в файл ")));
}
