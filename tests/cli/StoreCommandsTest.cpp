/*
 * Runs the list and table commands of dalvo-cli on a small store and compares exit codes and
 * printed text. The fixture writes one process into a temporary home before each test, and the
 * tests then add a settings or units file or remove data. Each run is given that home through
 * --home, except for some usage errors and the help. A file rewritten between two runs takes
 * effect in the next one, which is how one test goes through several languages or units.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "support/CliRunner.h"
#include "support/ProcessFixture.h"

using namespace dalvo::test;

namespace {

// The process has two samples of three values: two sensors on Adapter01 and one on Adapter16. The
// second sample comes ten seconds after the first, at the stored stop time.
struct CliStoreTest : ::testing::Test {
  TempDir home;
  void SetUp() override {
    writeProcess(home.path() + "/Data", "200514_0930",
                 "[ProcParam]\nStartTime=09:30:15\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
                 "StopTime=09:30:25\nStopDay=14\nStopMonth=5\nStopYear=2020\nPoint=2\nPeriod=10 sec\n"
                 "Adapter01=0,4,130\nAdapter16=0,57\n[Note]\nComment=Фасад\n",
                 floatBytes({21.456f, 101325.f, 90.f, -1.5f, 99991.f, -90.f}));
  }
  void settings(const QByteArray& text) { writeBytes(home.file("Dalvo25.ini"), text); }
  // Each call writes the whole file with its section head, so units of an earlier call don't
  // linger.
  void units(const QByteArray& text) { writeBytes(home.file("Config/Dimensions.ini"), "[Dimensions]\r\n" + text); }
};

}  // namespace

TEST_F(CliStoreTest, ListFollowsTheStoredLanguageOrTheOption) {
  CliResult r = runCli({"--home", home.path(), "list"});
  EXPECT_EQ(r.exitCode, 0);
  // With no settings file the language is Russian.
  EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8("200514_0930\t14 мая 2020, 09:30:15 - 14 мая 2020, 09:30:25\n"));
  settings("[Config]\r\nLangId=Eng\r\n");
  EXPECT_EQ(runCli({"--home", home.path(), "list"}).out, "200514_0930\t14 may 2020, 09:30:15 - 14 may 2020, 09:30:25\n");
  // --lang wins over the stored LangId=Eng. Field 1 after the tab is the time span, and its first
  // six characters are the day and month.
  EXPECT_EQ(QString::fromUtf8(runCli({"--home", home.path(), "--lang", "rus", "list"}).out).section('\t', 1).left(6),
            QString::fromUtf8("14 мая"));
}

TEST_F(CliStoreTest, EveryListedNameIsWhatTheOtherCommandsTake) {
  writeProcess(home.path() + "/Data", "191231_2359",
               "[ProcParam]\nStartTime=23:59:00\nStartDay=31\nStartMonth=12\nStartYear=2019\nPoint=1\n"
               "Period=1 min\nAdapter01=0,4\n",
               floatBytes({20.f}));
  const CliResult list = runCli({"--home", home.path(), "--lang", "eng", "list"});
  ASSERT_EQ(list.exitCode, 0);
  const QStringList lines = QString::fromUtf8(list.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  // The process of 2019 is listed first although it was written second.
  EXPECT_TRUE(lines[0].startsWith("191231_2359\t31 december 2019, 23:59:00")) << lines[0].toStdString();
  for (const QString& line : lines) {
    // The name is the part before the first tab, and it is passed on unchanged.
    const QString name = line.section('\t', 0, 0);
    EXPECT_EQ(runCli({"--home", home.path(), "table", name}).exitCode, 0) << name.toStdString();
  }
}

TEST_F(CliStoreTest, TablePrintsEveryCellAsTheProgramShowsIt) {
  units("Temperature=C\r\nAirPressure=Pa\r\nInclination=Minutes\r\n");
  CliResult r = runCli({"--home", home.path(), "--lang", "eng", "table", "200514_0930"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // Adapter16 is headed Ad10D1, since the adapter number is shown in hexadecimal. Pascals appear
  // without decimals. Table lines end in CR LF, while those of list end in LF alone.
  EXPECT_EQ(QString::fromUtf8(r.out),
            QString::fromUtf8("Date\tTime\tAd1D1\tAd1D2\tAd10D1\r\n"
                              "d:m:y\th:m\tTemperature, °C\tPressure, Pa\tAngle, '\r\n"
                              "14.5.2020\t09:30:15\t21,46\t101325\t90,00\r\n"
                              "14.5.2020\t09:30:25\t-1,50\t99991\t-90,00\r\n"));
}

TEST_F(CliStoreTest, TableUnderEveryUnitSetting) {
  struct Case { QByteArray units; const char* temperature; const char* pressure; const char* angle; };
  // The stored values are 21.456 °C, 101325 Pa and 90 minutes of arc. So Fahrenheit gives 21.456 *
  // 1.8 + 32 = 70.62, hPa gives 1013.25, and 90 minutes are 1.5 degrees or 1° 30'.
  const Case cases[] = {
      {"Temperature=F\r\nAirPressure=hPa\r\nInclination=Degree\r\n", "70,62", "1013,25", "1,5000"},
      {"AirPressure=mbar\r\nInclination=DMS\r\n", "21,46", "1013,25", "1° 30' 0.0\""},
      {"AirPressure=kPa\r\n", "21,46", "101,325", "1,5000"},
      {"", "21,46", "760,1", "1,5000"},  // no units file keys: mmHg and degrees
      {"AirPressure=HPA\r\n", "21,46", "101325", "1,5000"},  // case-sensitive: Pa
  };
  for (const Case& c : cases) {
    units(c.units);
    // The process is given here by the path of its .ini file instead of its name.
    CliResult r = runCli({"--home", home.path(), "--lang", "eng", "table", home.path() + "/Data/200514_0930.ini"});
    ASSERT_EQ(r.exitCode, 0);
    const QStringList lines = QString::fromUtf8(r.out).split("\r\n");
    const QStringList cells = lines.value(2).split('\t');
    EXPECT_EQ(cells.value(2), c.temperature) << c.units.toStdString();
    EXPECT_EQ(cells.value(3), c.pressure) << c.units.toStdString();
    EXPECT_EQ(cells.value(4), QString::fromUtf8(c.angle)) << c.units.toStdString();
  }
}

TEST_F(CliStoreTest, FailuresAndUsageErrors) {
  CliResult r = runCli({"--home", home.path(), "--lang", "eng", "table", "200101_0000"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.startsWith("Process not found: ")) << r.err.toStdString();
  // With only the .bin gone the process is still found, so the message is about its data file and
  // no longer about the process.
  QFile::remove(home.path() + "/Data/200514_0930.bin");
  r = runCli({"--home", home.path(), "table", "200514_0930"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(QString::fromUtf8("Не удается прочитать файл данных "))) << r.err.toStdString();
  // An unknown command, a missing argument, an unknown language and an option without its value
  // are all usage errors.
  EXPECT_EQ(runCli({"--home", home.path(), "frobnicate"}).exitCode, 2);
  EXPECT_EQ(runCli({"--home", home.path(), "table"}).exitCode, 2);
  EXPECT_EQ(runCli({"--lang", "fr", "list"}).exitCode, 2);
  EXPECT_EQ(runCli({"--home"}).exitCode, 2);
  r = runCli({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.contains("table PROCESS"));
}

TEST_F(CliStoreTest, AnEmptyStoreListsNothing) {
  // There is not even a Data folder here; that counts as an empty store, not as a failure.
  TempDir empty;
  CliResult r = runCli({"--home", empty.path(), "list"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.isEmpty());
}
