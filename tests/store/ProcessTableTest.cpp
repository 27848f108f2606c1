
/*
 * Runs a process table against a small process written to a temporary folder, and compares
 * captions, cells, row counts and the short-file note with exact text. The fixture writes an .ini
 * and a sample file before each test. A test then loads the table, or first rewrites one of the
 * two files, and reads cells back by row and column. Rows 0 and 1 are captions, so sample n stands
 * in table row n + 2. Columns 0 and 1 are date and time, and the shown channels follow from column
 * 2.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <limits>

#include "platform/IniFile.h"

#include "model/Language.h"
#include "model/Measurement.h"
#include "store/ParameterKeys.h"
#include "store/ProcessTable.h"
#include "store/ShortSampleFile.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Adapter 1: temperature (4) and humidity (19). Adapter 0x10: pressure (130), an excluded angle
// (57, mask bit 1) and a counted code the table cannot show (5). A row holds four values:
// temperature, humidity, pressure, code 5.
const char* kIni =
    "[ProcParam]\n"
    "StartTime=09:30:15\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
    "StopTime=09:30:45\nStopDay=14\nStopMonth=5\nStopYear=2020\n"
    "Point=4\nPeriod=10 sec\n"
    "Adapter01=0,4,19\nAdapter16=2,130,57,5\n"
    "[Note]\nComment=Стена\n";

// Members are initialised in the order they are declared, so dir has to stay above ini, whose path
// is built from it.
struct TableTest : ::testing::Test {
  TempDir dir;
  QString ini = dir.file("200514_0930.ini");
  ProcessTable table;
  void SetUp() override {
    std::vector<std::uint32_t> words;
    // Copies the bits of a float unchanged, so measured values and special words such as
    // 0xFFFFFFFF can share one list.
    auto f = [](float v) { std::uint32_t w; std::memcpy(&w, &v, 4); return w; };
    // Four words make one row, in the order temperature, humidity, pressure, code 5. The last one
    // is never displayed, but leaving it out would shift the values of the rows after it.
    words = {f(21.456f), f(55.55f), f(101325.f), f(7.f),
             f(-0.0004f), f(60.f), f(99000.f), f(7.f),
             0xFFFFFFFFu, 0x7E9676ABu, f(100000.f), f(7.f),
             f(22.f), f(61.f), f(100500.f), f(7.f)};
    writeProcess(dir.path(), "200514_0930", QString::fromUtf8(kIni), wordBytes(words));
  }
  QStringList row(int r) {
    QStringList out;
    for (int c = 0; c < table.columnCount(); ++c) out << table.cell(r, c);
    return out;
  }
};

}  // namespace

TEST_F(TableTest, CaptionsAndCellsInBothLanguages) {
  ASSERT_EQ(table.load(ini), ProcessTable::LoadResult::Ok);
  // Two fixed columns plus three shown channels. Code 5 takes up space in each stored row but gets
  // no column, and the masked 57 has neither.
  EXPECT_EQ(table.columnCount(), 5);
  EXPECT_EQ(table.rowCount(), 6);
  // Adapter numbers appear in hexadecimal, so Adapter16 of the .ini is captioned 10.
  EXPECT_EQ(row(0), QStringList({"Дата", "Время", "Ад1Д1", "Ад1Д2", "Ад10Д1"}));
  EXPECT_EQ(row(1), QStringList({"д.м.г", "час:мин", "Температура, °C", "Влажность, %", "Давление, Па"}));
  // 55.55f is stored as about 55.549999, which is why one decimal gives 55,5 and not 55,6.
  EXPECT_EQ(row(2), QStringList({"14.5.2020", "09:30:15", "21,46", "55,5", "101325"}));
  // -0.0004 rounds to zero at two decimals and must appear without a minus sign. The time is the
  // start plus one period: 09:30:15 + 10 s.
  EXPECT_EQ(row(3), QStringList({"14.5.2020", "09:30:25", "0,00", "60,0", "99000"}));
  // Both special words, 0xFFFFFFFF and 0x7E9676AB, appear as dots, while the pressure of the same
  // row is still shown.
  EXPECT_EQ(row(4), QStringList({"14.5.2020", "09:30:35", "...", "...", "100000"}));
  // The language changes on a table that is already loaded, and the captions must follow without a
  // second load.
  table.setTextContext({LangEnglish, {}, {}});
  EXPECT_EQ(row(0), QStringList({"Date", "Time", "Ad1D1", "Ad1D2", "Ad10D1"}));
  EXPECT_EQ(row(1), QStringList({"d:m:y", "h:m", "Temperature, °C", "Humidity, %", "Pressure, Pa"}));
}

TEST_F(TableTest, UnitSettingsChangeCaptionsAndValues) {
  ASSERT_EQ(table.load(ini), ProcessTable::LoadResult::Ok);
  UnitSettings u;
  u.temperature = 2;
  u.pressure = 5;
  table.setTextContext({LangEnglish, u, {}});
  EXPECT_EQ(row(1).mid(2), QStringList({"Temperature, °F", "Humidity, %", "Pressure, mm Hg"}));
  // 21.456 °C × 1.8 + 32 = 70.6208, shown as 70,62. Humidity has no changed unit here and keeps
  // its text.
  EXPECT_EQ(row(2).mid(2), QStringList({"70,62", "55,5", "760,1"}));
  u.pressure = 2;
  table.setTextContext({LangEnglish, u, {}});
  // 101325 Pa divided by 100, now with two decimals where plain pascals had none.
  EXPECT_EQ(table.cell(2, 4), "1013,25");
}

TEST_F(TableTest, PeriodOfAMinuteOrMoreShowsHoursAndMinutes) {
  QString text = QString::fromUtf8(kIni).replace("Period=10 sec", "Period=1 min");
  // The sample bytes are read back as an argument, before writeProcess replaces the files, so the
  // period is the one thing that changes.
  writeProcess(dir.path(), "200514_0930", text, readBytes(SampleFilePath(ini)));
  ASSERT_EQ(table.load(ini), ProcessTable::LoadResult::Ok);
  EXPECT_EQ(table.cell(2, 1), "09:30");
  // Row 5 is sample 3: 09:30:15 plus three minutes is 09:33:15, and the seconds are dropped.
  EXPECT_EQ(table.cell(5, 1), "09:33");
  EXPECT_EQ(table.cell(5, 0), "14.5.2020");
}

TEST_F(TableTest, RowsAreBoundedByTheSampleFileWhateverPointClaims) {
  // The file holds four rows. The table never shows a row the file does not hold: a damaged or
  // foreign Point (an imported file claiming 2^31 - 1 samples) costs nothing and says so once.
  struct Case { const char* point; int rows; const char* note; };
  // The expected rows are the two captions plus the smaller of Point and the four stored samples,
  // so Point=3 gives 5. Negative, unreadable and beyond-int values count as zero samples:
  // 2147483647 is still accepted, 2147483648 is not. The note is expected only where Point exceeds
  // four.
  const Case cases[] = {{"Point=0", 2, ""},
                        {"Point=-3", 2, ""},
                        {"Point=abc", 2, ""},
                        {"Point=3", 5, ""},
                        {"Point=4", 6, ""},
                        {"Point=-2147483648", 2, ""},
                        {"Point=2147483648", 2, ""},
                        {"Point=99999999999", 2, ""},
                        {"Point=6", 6, "The data file holds only 4 of 6 samples: "},
                        {"Point=1000000", 6, "The data file holds only 4 of 1000000 samples: "},
                        {"Point=2147483647", 6, "The data file holds only 4 of 2147483647 samples: "}};
  for (const Case& c : cases) {
    writeProcess(dir.path(), "200514_0930", QString::fromUtf8(kIni).replace("Point=4", c.point),
                 readBytes(SampleFilePath(ini)));
    ASSERT_EQ(table.load(ini), ProcessTable::LoadResult::Ok) << c.point;
    EXPECT_EQ(table.rowCount(), c.rows) << c.point;
    EXPECT_EQ(table.samples(), c.rows - ProcessTable::kCaptionRows) << c.point;
    const QString note = ShortSampleFileNote(table.process(), LangEnglish);
    // An empty expected note stands for no message at all, so the file path is appended only to a
    // non-empty one.
    EXPECT_EQ(note, *c.note ? c.note + QDir::toNativeSeparators(SampleFilePath(ini)) : QString()) << c.point;
  }
  // The checks from here on use the table as the last case left it, with Point=2147483647.
  // Reordering the cases would change the number expected in the Russian note.
  EXPECT_EQ(row(5)[2], "22,00");
  EXPECT_EQ(table.cell(6, 2), QString()) << "no row beyond the file";
  EXPECT_EQ(ShortSampleFileNote(table.process(), LangRussian),
            "Файл данных содержит только 4 из 2147483647 отсчетов: " + QDir::toNativeSeparators(SampleFilePath(ini)));
  // A refresh that reads a huge Point is bounded the same way.
  IniFile(ini).writeString(params::kProcessSection, "Point", "2147483647");
  // The returned count includes the two caption rows: 4 samples + 2.
  EXPECT_EQ(table.refreshPoint(), 6);
}

TEST_F(TableTest, AProcessWithoutChannelsShowsAnEmptyTableWithTheNote) {
  // No adapter at all, and adapters whose sensors are all excluded or absent: no value in a row,
  // so the sample file holds no rows and none are shown, whatever Point says.
  for (const char* adapters : {"", "Adapter01=255,4,4,4,4,4,4,4,4\n", "Adapter01=0\n"}) {
    for (const char* point : {"Point=5", "Point=2147483647"}) {
      QString text = QString::fromUtf8(kIni).replace("Point=4", point);
      // QString::replace does nothing when the text is not found, so this string must match the
      // adapter lines of kIni exactly, or the channels would stay in.
      text.replace("Adapter01=0,4,19\nAdapter16=2,130,57,5\n", adapters);
      writeProcess(dir.path(), "200514_0930", text, {});
      ASSERT_EQ(table.load(ini), ProcessTable::LoadResult::Ok) << adapters << point;
      EXPECT_EQ(table.rowCount(), ProcessTable::kCaptionRows) << adapters << point;
      EXPECT_EQ(table.columnCount(), ProcessTable::kFixedColumns) << adapters << point;
      EXPECT_TRUE(ShortSampleFileNote(table.process(), LangEnglish).startsWith("The data file holds only 0 of "))
          << adapters << point;
    }
  }
}

TEST_F(TableTest, ARefreshSeesAppendedSamplesAndTheMissingFileIsReported) {
  ASSERT_EQ(table.load(ini), ProcessTable::LoadResult::Ok);
  QFile bin(SampleFilePath(ini));
  ASSERT_TRUE(bin.open(QIODevice::Append));
  // One complete row of four values, including the undisplayed code 5.
  bin.write(floatBytes({23.f, 62.f, 101000.f, 7.f}));
  bin.close();
  // The row count is bounded by Point as well as by the file, so the appended sample needs Point
  // raised from 4 to 5 to appear.
  IniFile(ini).writeString(params::kProcessSection, "Point", "5");
  EXPECT_EQ(table.refreshPoint(), 7);
  EXPECT_EQ(table.cell(6, 2), "23,00");

  QFile::remove(SampleFilePath(ini));
  EXPECT_EQ(table.load(ini), ProcessTable::LoadResult::SampleFileUnreadable);
  // The .ini is still readable, so the failed load leaves the captions and all five columns, with
  // no sample rows.
  EXPECT_EQ(table.rowCount(), 2);
  EXPECT_EQ(table.columnCount(), 5);
}

TEST_F(TableTest, SensorNamesFromTheNamesFileAndCp1251Text) {
  // The keys use the same hexadecimal adapter number as the captions. A1D2 is present but empty,
  // to show that a blank name falls back to the plain caption.
  writeBytes(dir.file("Alias.ini"), toCp1251(QString::fromUtf8("[Alias]\r\nA10D1=Наружный воздух\r\nA1D2=\r\n")));
  // Here the context is set before the load, the reverse of the language and unit tests, so both
  // orders are covered.
  table.setTextContext({LangRussian, {}, SensorNames(dir.file("Alias.ini"))});
  ASSERT_EQ(table.load(ini), ProcessTable::LoadResult::Ok);
  // A given name is put in front of the channel's own designation, which stays in parentheses.
  EXPECT_EQ(table.cell(0, 4), QString::fromUtf8("Наружный воздух (Ад10Д1)"));
  EXPECT_EQ(table.cell(0, 3), QString::fromUtf8("Ад1Д2"));
}
