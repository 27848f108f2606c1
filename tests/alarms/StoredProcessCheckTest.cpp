/*
 * Tests the check of a whole stored process against the limits, from files on disk to the lines
 * and messages the user reads. Each test writes a process (header and samples) and a limits file,
 * then runs CheckStoredProcess, which walks the limited columns and joins neighbouring samples in
 * the same state into one line. Further tests cover the outcomes without lines, the cut-off after
 * a thousand lines, short files, cancelling, and columns tested together. The files must be
 * written before check(), which opens the limits file afresh on each call.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <functional>

#include "alarms/AlarmTestSupport.h"
#include "alarms/LimitsFile.h"
#include "alarms/StoredProcessCheck.h"
#include "store/ProcessFile.h"
#include "store/ShortSampleFile.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

float bitsToFloat(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
// A finite value near 1e38, above the upper limits used here, so it must be sorted out before the
// limits are compared.
const float kError = bitsToFloat(0x7E9676ABu);

// Adapter 1: temperatures at sensors 1 and 2, a counted code the table does not show (5) at
// sensor 3 and a temperature at sensor 4. Four values a row; column 2 of the row is code 5.
// Start 14.05.2020 09:30:00, one sample a minute.
struct StoredCheck : ::testing::Test {
  AlarmTextDefaults texts;
  TempDir dir;
  // The base name has to match the one process() passes to writeProcess, or the check would look
  // for a different process.
  QString ini = dir.file("Data/200514_0930.ini");
  QString alarm = dir.file("Config/Alarm.ini");

  // `value(sample, column)` gives the four values of each of `samples` rows.
  void process(int samples, const std::function<float(int, int)>& value, int point = -1) {
    // Values are laid out row by row, with the four columns of sample 0 first, then those of
    // sample 1.
    std::vector<float> rows;
    for (int j = 0; j < samples; ++j)
      for (int c = 0; c < 4; ++c) rows.push_back(value(j, c));
    // `point` is the sample count the header claims. Left at -1 it equals the rows written; a
    // larger number makes a data file that ends early.
    writeProcess(dir.file("Data"), "200514_0930",
                 QStringLiteral("[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
                                "Point=%1\nPeriod=1 min\nAdapter01=0,4,4,5,4\n")
                     .arg(point < 0 ? samples : point),
                 floatBytes(rows));
  }
  void limits(const QString& text) { writeIniText(alarm, text); }
  StoredCheckResult check(bool errors = true, int lang = LangRussian) {
    return CheckStoredProcess(ini, LimitsFile(alarm), errors, TextContext{lang, {}, {}});
  }
};

// A quiet value in every column, with `breach` in column `column` for the samples it names.
std::function<float(int, int)> quietExcept(int column, std::function<std::optional<float>(int)> breach) {
  // Captures by copy because the returned function outlives this call. The quiet 20 lies inside
  // the 0 to 30 limits the tests set, so only `breach` can cause a line.
  return [=](int j, int c) -> float {
    if (c == column)
      if (const auto v = breach(j)) return *v;
    return 20.f;
  };
}

const QString kAbove = QStringLiteral("Значение выше заданного порога. Датчик \"Ад1Д1\". ");
const QString kBelow = QStringLiteral("Значение ниже заданного порога. Датчик \"Ад1Д1\". ");
const QString kError1 = QStringLiteral("Ошибка датчика \"Ад1Д1\". ");

// Valid for minutes 0 to 869 (23:59), since the date is fixed: at(30) gives 30 + 30 = 60, so
// 10:00. Later samples need their time written out.
QString at(int minute) { return QStringLiteral("14.05.2020, %1:%2:00").arg(9 + (30 + minute) / 60, 2, 10, QLatin1Char('0')).arg((30 + minute) % 60, 2, 10, QLatin1Char('0')); }

}  // namespace

TEST_F(StoredCheck, StretchesBecomeOneLineFromTheirFirstSampleToTheSampleThatEndedThem) {
  limits(QStringLiteral("[Min]\nA1D1_Val=0\nA1D1_On=Yes\n[Max]\nA1D1_Val=30\nA1D1_On=Yes\n"));
  struct Case {
    const char* name;
    std::function<std::optional<float>(int)> column0;
    bool errors;
    QStringList lines;
  };
  // A stretch ends at the first sample no longer in its state: samples 10 to 19 read 09:40 -
  // 09:50. A stretch of one sample shows a single time. With 30 samples, numbered 0 to 29, a
  // stretch that is still open at the end closes at sample 30, which is not in the file.
  const Case cases[] = {
      {"10 to 19 above",
       [](int j) { return j >= 10 && j <= 19 ? std::optional(31.f) : std::nullopt; },
       true,
       {kAbove + at(10) + " - " + at(20)}},
      {"one sample above", [](int j) { return j == 7 ? std::optional(30.f) : std::nullopt; }, true, {kAbove + at(7)}},
      {"above to the last sample: one period after it",
       [](int j) { return j >= 25 ? std::optional(40.f) : std::nullopt; },
       true,
       {kAbove + at(25) + " - " + at(30)}},
      {"the last sample alone", [](int j) { return j == 29 ? std::optional(40.f) : std::nullopt; }, true, {kAbove + at(29)}},
      {"errors, then below from the sample that ended them",
       [](int j) { return j < 3 ? std::optional(kError) : j < 5 ? std::optional(-1.f) : std::nullopt; },
       true,
       {kError1 + at(0) + " - " + at(3), kBelow + at(3) + " - " + at(5)}},
      {"an error splits a stretch and makes no line of its own when errors are off",
       [](int j) { return j >= 4 && j <= 8 ? std::optional(j == 6 ? kError : 35.f) : std::nullopt; },
       false,
       {kAbove + at(4) + " - " + at(6), kAbove + at(7) + " - " + at(9)}},
      {"the same with errors on",
       [](int j) { return j >= 4 && j <= 8 ? std::optional(j == 6 ? kError : 35.f) : std::nullopt; },
       true,
       {kAbove + at(4) + " - " + at(6), kError1 + at(6), kAbove + at(7) + " - " + at(9)}},
      {"above turning below directly",
       [](int j) { return j == 2 ? std::optional(31.f) : j == 3 ? std::optional(-5.f) : std::nullopt; },
       true,
       {kAbove + at(2), kBelow + at(3)}},
  };
  for (const Case& c : cases) {
    // Rewrites the same process for each case, so no case sees the samples of the one before.
    process(30, quietExcept(0, c.column0));
    const StoredCheckResult got = check(c.errors);
    EXPECT_EQ(got.lines, c.lines) << c.name;
    EXPECT_EQ(got.outcome, StoredCheckOutcome::Found) << c.name;
  }
}

TEST_F(StoredCheck, OutcomesWithoutLinesAndTheirMessages) {
  // Five quiet samples with a limit in force: the walk runs to the end and finds nothing, which is
  // a different outcome from having no limits to test.
  process(5, quietExcept(0, [](int) { return std::nullopt; }));
  limits(QStringLiteral("[Max]\nA1D1_Val=30\nA1D1_On=Yes\n"));
  StoredCheckResult got = check();
  EXPECT_EQ(got.outcome, StoredCheckOutcome::NothingFound);
  EXPECT_TRUE(got.lines.isEmpty());
  EXPECT_EQ(StoredCheckMessage(got, LangRussian), QStringLiteral("Нет значений, превышающих граничные"));
  EXPECT_EQ(StoredCheckStatus(got, LangEnglish), QStringLiteral("No Values exceeding the Boundary"));

  // Sensor 3 holds the hidden code 5, so its limit does not count even though it is switched on,
  // and the outcome is NoLimits.
  limits(QStringLiteral("[Max]\nA1D1_Val=30\nA1D1_On=No\nA1D3_Val=1\nA1D3_On=Yes\n"));  // A1D3 is not shown
  got = check();
  EXPECT_EQ(got.outcome, StoredCheckOutcome::NoLimits);
  EXPECT_EQ(StoredCheckMessage(got, LangEnglish),
            QStringLiteral("Do not set limit Values for Checking\n(Menu Parameters -> Setting Boundaries and Alarm)"));
  EXPECT_EQ(StoredCheckMessage(got, LangRussian),
            QStringLiteral("Не заданы граничные значения для проверки\n(см. меню Параметры -> Настройка границ и предупреждений)"));
  // The status is the first line of the message alone, without the hint about the menu.
  EXPECT_EQ(StoredCheckStatus(got, LangRussian), QStringLiteral("Не заданы граничные значения для проверки"));

  // An empty path stands for no process at all; it gives the same outcome as a process of zero
  // samples.
  EXPECT_EQ(CheckStoredProcess({}, LimitsFile(alarm), true, TextContext{}).outcome, StoredCheckOutcome::NoData);
  // The empty function is fine here because with zero samples it is not called.
  process(0, {});
  got = check(true, LangEnglish);
  EXPECT_EQ(got.outcome, StoredCheckOutcome::NoData);
  EXPECT_EQ(StoredCheckMessage(got, LangEnglish), QStringLiteral("There is no data to check"));

  process(5, quietExcept(0, [](int) { return std::nullopt; }));
  // The header still claims five samples, so this is an unreadable file and not an empty process.
  // The limits written above leave no shown sensor with one in force, so the outcome also shows
  // that an unreadable file is reported ahead of missing limits.
  QFile::remove(dir.file("Data/200514_0930.bin"));
  got = check();
  EXPECT_EQ(got.outcome, StoredCheckOutcome::SampleFileUnreadable);
  EXPECT_EQ(StoredCheckMessage(got, LangRussian),
            QStringLiteral("Не удается прочитать файл данных ") + dir.file("Data/200514_0930.bin"));
}

TEST_F(StoredCheck, ErrorLinesOnlyForColumnsWithALimit) {
  limits(QStringLiteral("[Max]\nA1D2_Val=30\nA1D2_On=Yes\n"));
  // All four columns are in error throughout, but only sensor 2 has a limit, so one line comes
  // out. It ends at sample 4, one period after the last.
  process(4, [](int, int) { return kError; });
  EXPECT_EQ(check().lines, QStringList({QStringLiteral("Ошибка датчика \"Ад1Д2\". ") + at(0) + " - " + at(4)}));
}

TEST_F(StoredCheck, ColumnsKeepTheirTruePositionsAndComeOutInColumnOrder) {
  // Sensor 4 sits after the counted code 5 at row position 3; its breach comes first in time
  // but its line after sensor 1's.
  limits(QStringLiteral("[Max]\nA1D1_Val=30\nA1D1_On=Yes\nA1D4_Val=100\nA1D4_On=Yes\n"));
  // If the row position skipped the hidden code, sensor 4 would read its 500 and be above its
  // limit of 100 in every sample, instead of in sample 1 alone.
  process(10, [](int j, int c) {
    if (c == 3 && j == 1) return 100.f;
    if (c == 2) return 500.f;  // the hidden code's value, above both limits
    if (c == 0 && j == 8) return 31.f;
    return 20.f;
  });
  EXPECT_EQ(check().lines, QStringList({kAbove + at(8), QStringLiteral("Значение выше заданного порога. Датчик \"Ад1Д4\". ") + at(1)}));
}

TEST_F(StoredCheck, TheWalkStopsAfterMoreThanAThousandLines) {
  limits(QStringLiteral("[Max]\nA1D1_Val=30\nA1D1_On=Yes\nA1D2_Val=30\nA1D2_On=Yes\n"));
  // 1500 separate breaches in column 0, every sample above in column 1.
  process(3000, [](int j, int c) { return c == 1 || (c == 0 && j % 2 == 0) ? 31.f : 20.f; });
  const QString stop = QStringLiteral("> 1000 предупреждений! Проверка прекращена!");
  StoredCheckResult got = check();
  // 1001 warnings and the stop line: the walk ends once the count has passed 1000, not on reaching
  // it.
  ASSERT_EQ(got.lines.size(), 1002);
  // Breaches fall on even samples, so index 1000 is sample 2000. 2000 minutes are 33 h 20 min,
  // which takes 09:30 to 18:50 the next day.
  EXPECT_EQ(got.lines[1000], kAbove + QStringLiteral("15.05.2020, 18:50:00"));  // sample 2000
  EXPECT_EQ(got.lines.last(), stop);
  // The first column uses up the allowance, so the second gets no line although it is above
  // throughout.
  EXPECT_FALSE(got.lines.filter(QStringLiteral("Ад1Д2")).size());

  // The limit passed in the last limited column: the stop line still says so.
  limits(QStringLiteral("[Max]\nA1D1_Val=30\nA1D1_On=Yes\n"));
  got = check(true, LangEnglish);
  ASSERT_EQ(got.lines.size(), 1002);
  EXPECT_EQ(got.lines.last(), QStringLiteral("> 1000 warnings! Checking stopped!"));

  // Split across columns: 600 in the first, the second adds up to the 1001st line.
  process(1200, [](int j, int c) { return c <= 1 && j % 2 == 0 ? 31.f : 20.f; });
  limits(QStringLiteral("[Max]\nA1D1_Val=30\nA1D1_On=Yes\nA1D2_Val=30\nA1D2_On=Yes\n"));
  got = check();
  ASSERT_EQ(got.lines.size(), 1002);
  // The count runs across columns: 1001 - 600 = 401.
  EXPECT_EQ(got.lines.filter(QStringLiteral("Ад1Д2")).size(), 401);
  EXPECT_EQ(got.lines.last(), stop);
}

TEST_F(StoredCheck, ASampleFileShorterThanItsCountIsCheckedAsFarAsItGoesAndSaysSo) {
  limits(QStringLiteral("[Max]\nA1D1_Val=30\nA1D1_On=Yes\n"));
  // Six rows are written under a header that claims ten. The stretch over samples 4 and 5 closes
  // at sample 6 (09:36), one period after the last row present, not at the claimed end.
  process(6, quietExcept(0, [](int j) { return j >= 4 ? std::optional(31.f) : std::nullopt; }), 10);
  const StoredCheckResult got = check(true, LangEnglish);
  EXPECT_EQ(got.lines, QStringList({QStringLiteral("The value is above the threshold. Sensor \"Ad1D1\". 2020, 05.14, 09:34 - 2020, 05.14, 09:36")}));
  // The words every reader of the process uses (ShortSampleFile).
  EXPECT_EQ(StoredCheckShortFileNote(got, LangEnglish),
            ShortSampleFileNote(ProcessFile::read(ini), LangEnglish));
  EXPECT_EQ(StoredCheckShortFileNote(got, LangEnglish),
            "The data file holds only 6 of 10 samples: " + QDir::toNativeSeparators(dir.file("Data/200514_0930.bin")));
}

TEST_F(StoredCheck, AStopAskedForEndsTheWalkAsCancelled) {
  limits(QStringLiteral("[Max]\nA1D1_Val=30\nA1D1_On=Yes\n"));
  // Each thousand samples starts with 500 above the limit. At 200 stretches the cut-off for lines
  // cannot end the walk, so only the callback can.
  process(200000, [](int j, int) { return j % 1000 < 500 ? 31.f : 20.f; });  // 200 stretches, under the line limit
  qint64 asked = 0;
  const StoredCheckResult got = CheckStoredProcess(ini, LimitsFile(alarm), false, {LangEnglish, {}, {}},
                                                   [&asked](qint64 done, qint64 total) {
                                                     EXPECT_EQ(total, 200000);
                                                     // Returning true lets the walk go on. The count is
                                                     // raised first, so each call is counted, and the
                                                     // third one answers no.
                                                     return ++asked < 3 && done < total;
                                                   });
  EXPECT_EQ(got.outcome, StoredCheckOutcome::Cancelled);
  EXPECT_EQ(asked, 3) << "asked between blocks, and it stopped at the first no";
  // Sample 0 already opens a stretch, yet a cancelled check hands back no partial list.
  EXPECT_TRUE(got.lines.isEmpty());
}

// Many limited columns are tested a row at a time, four neighbouring columns at once; each
// column's lines must be those it gets when it is the only limited column. Runs of limited
// sensors of every length, breaches of both limits, sensor errors and NaN words, over several
// blocks of rows.
TEST_F(StoredCheck, ColumnsTestedTogetherGiveTheLinesEachGetsAlone) {
  const int kColumns = 24, kSamples = 9000;
  // Runs of six (0 to 5), one (7), eight (9 to 16) and four (20 to 23): some divide evenly into
  // groups of four and others leave columns over. The third run also crosses from adapter 2 to
  // adapter 3.
  const std::vector<int> limited{0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23};
  std::vector<float> rows;
  // The fixed seed gives the same rows on each run, so a failure can be repeated.
  std::uint32_t seed = 7;
  // Unsigned arithmetic wraps at 32 bits by definition. The shift drops the low bits, which repeat
  // soonest in a generator of this kind.
  const auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int j = 0; j < kSamples; ++j)
    for (int c = 0; c < kColumns; ++c) {
      const std::uint32_t r = next() % 4000;
      // Ordinary values run from 20.0 to 29.9, inside the limits. Of 4000 draws, six give 31 to 36
      // (above), four give -1 (below), one the error pattern and one a NaN.
      float v = 20.f + float(r % 100) / 10.f;
      if (r < 6) v = 31.f + float(r);
      else if (r < 10) v = -1.f;
      else if (r == 10) v = kError;
      else if (r == 11) v = bitsToFloat(0x7FC00000u);
      rows.push_back(v);
    }
  // Written directly because process() makes only one adapter with four columns; here there are
  // three with eight each.
  writeProcess(dir.file("Data"), "200514_0930",
               QStringLiteral("[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\n"
                              "Point=%1\nPeriod=1 min\nAdapter01=0,4,4,4,4,4,4,4,4\nAdapter02=0,4,4,4,4,4,4,4,4\n"
                              "Adapter03=0,4,4,4,4,4,4,4,4\n")
                   .arg(kSamples),
               floatBytes(rows));
  const auto limitsOf = [](const std::vector<int>& columns) {
    QString text = QStringLiteral("[Min]\n"), max = QStringLiteral("[Max]\n");
    for (int c : columns) {
      // Eight sensors to an adapter: column 9 is 9 / 8 + 1 = 2 and 9 % 8 + 1 = 2, so A2D2.
      const QString key = QStringLiteral("A%1D%2").arg(c / 8 + 1).arg(c % 8 + 1);
      text += key + QStringLiteral("_Val=0\n") + key + QStringLiteral("_On=Yes\n");
      max += key + QStringLiteral("_Val=30\n") + key + QStringLiteral("_On=Yes\n");
    }
    return text + max;
  };
  limits(limitsOf(limited));
  const QStringList together = check().lines;
  QStringList alone;
  // `limited` is in ascending order, so joining the single results gives the column order of the
  // combined check. Each pass replaces the limits file, leaving one column limited.
  for (int c : limited) {
    limits(limitsOf({c}));
    alone += check().lines;
  }
  // Past the cut-off the combined check would stop early while the single ones ran on, and the
  // lists could not match. The 19 limited columns hold 171000 values, of which about 12 in 4000,
  // or 513, are out of the ordinary.
  ASSERT_LT(together.size(), 1000);
  // Guards against a comparison of two nearly empty lists.
  EXPECT_GT(together.size(), 300);
  EXPECT_EQ(together, alone);
}
