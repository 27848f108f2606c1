/*
 * Tests the check made on one incoming sample: which alarm lines it gives and whether a sound is
 * due. The fixture describes a small process and writes limits to a temporary file, and check()
 * passes both with a row of values to CheckSampleAlarms. A row that is wholly in error gives one
 * line; otherwise sensor errors and limit breaches are reported sensor by sensor. Expected times
 * count from a start at 14:05:30 on 15.03.2024.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "alarms/AlarmTestSupport.h"
#include "alarms/LimitsFile.h"
#include "alarms/SampleAlarmCheck.h"
#include "model/DateTime.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Copies the bit pattern unchanged; a numeric conversion would give the value of the integer
// instead.
float bitsToFloat(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
// As a number this is finite and near 1e38, so a plain comparison would place it above an ordinary
// upper limit.
const float kError = bitsToFloat(0x7E9676ABu);  // a sensor-error pattern
// All bits set is a NaN, which compares unequal even to itself, so it has to be recognised by
// other means than ==.
const float kNoValue = bitsToFloat(0xFFFFFFFFu);

// `codes` must fit the slot's own array, as std::copy does not check. Bit n of `mask` excludes
// sensor n + 1: 0b1000 leaves out the fourth.
AdapterSlot adapter(std::uint8_t number, std::vector<std::uint8_t> codes, std::uint8_t mask = 0) {
  AdapterSlot slot;
  slot.number = number;
  slot.mask = mask;
  std::copy(codes.begin(), codes.end(), slot.codes.begin());
  return slot;
}

// Adapter 1 with two temperatures, adapter 12 with a humidity: three values a sample.
struct SampleCheck : ::testing::Test {
  AlarmTextDefaults texts;
  TempDir dir;
  QString path = dir.file("Config/Alarm.ini");
  LiveProcess process;

  void SetUp() override {
    process.adapters = {adapter(0x01, {4, 4}), adapter(0x12, {19})};
    double day = 0;
    ASSERT_TRUE(tryEncodeDate(2024, 3, 15, day));
    // Times are counted in days: the date is the whole part, the time of day the fraction, and one
    // minute is 1/1440.
    process.start = day + encodeTime(14, 5, 30);
    process.period = 1.0 / 1440;  // one minute
  }
  void limits(const char* text) { writeIniText(path, QString::fromUtf8(text)); }
  SensorNames names;
  // Opens the limits file anew on each call, so a test can rewrite it between two checks.
  SampleAlarms check(std::vector<float> values, bool errors = true, int index = 0, int lang = LangRussian) {
    return CheckSampleAlarms(process, values, index, LimitsFile(path), errors, TextContext{lang, {}, names});
  }
};

// In force are 10 and 30 for A1D1, the upper 5 for A1D2 and the upper 80 for A12D1.
const char* kLimits =
    "[Min]\nA1D1_Val=10\nA1D1_On=Yes\nA1D2_Val=abc\nA1D2_On=Yes\nA12D1_Val=20\nA12D1_On=yes\n"
    "[Max]\nA1D1_Val=30\nA1D1_On=Yes\nA1D2_Val=5\nA1D2_On=Yes\nA12D1_Val=80\nA12D1_On=Yes\n";

}  // namespace

TEST_F(SampleCheck, WholeSampleErrorsGiveOneLineAndOneSoundOrNothing) {
  limits(kLimits);
  const QString line = QStringLiteral("Ошибка записи отсчета (все датчики). 15.03.2024, 14:05:30");
  struct Case {
    std::vector<std::uint8_t> lastAdapter;  // {number}: the last adapter of the header
    std::vector<float> values;
    bool errors;
    QStringList lines;
  };
  // The adapter number decides the third row: under 0x12 the same 50 would be an ordinary value,
  // and the two errors would get a line each. An empty row counts as a whole-sample error too.
  const Case cases[] = {
      {{0x12}, {kError, kNoValue, kError}, true, {line}},
      {{0x12}, {kError, kNoValue, kError}, false, {}},
      {{0x33}, {kError, kError, 50.f}, true, {line}},  // adapter 33's own value does not count
      {{0x33}, {kError, kError, 50.f}, false, {}},
      {{0x12}, {}, true, {line}},
  };
  for (const Case& c : cases) {
    process.adapters.back().number = c.lastAdapter[0];
    const SampleAlarms got = check(c.values, c.errors);
    EXPECT_EQ(got.lines, c.lines);
    EXPECT_EQ(got.soundDue, !c.lines.isEmpty());
  }
}

TEST_F(SampleCheck, ALastOrdinaryValueOfAnotherAdapterMeansSensorErrors) {
  limits(kLimits);
  // 50 is under A12D1's limit of 80, so it adds no line itself; it only keeps the row from being
  // wholly in error. The NaN in the second place is reported like the error pattern.
  const SampleAlarms got = check({kError, kNoValue, 50.f});
  EXPECT_EQ(got.lines, QStringList({QStringLiteral("Ошибка датчика \"Ад1Д1\". 15.03.2024, 14:05:30"),
                                    QStringLiteral("Ошибка датчика \"Ад1Д2\". 15.03.2024, 14:05:30")}));
  EXPECT_TRUE(got.soundDue);
  EXPECT_TRUE(check({kError, kNoValue, 50.f}, false).lines.isEmpty());
}

TEST_F(SampleCheck, EachValueAgainstItsLimits) {
  limits(kLimits);
  const QString below = QStringLiteral("Значение ниже заданного порога. Датчик \"Ад1Д1\". 15.03.2024, 14:05:30");
  const QString above = QStringLiteral("Значение выше заданного порога. Датчик \"Ад1Д1\". 15.03.2024, 14:05:30");
  struct Case {
    float value;
    QStringList lines;
  };
  // Both limits belong to the breach: 10 is already below and 30 already above, while 10.5 and
  // 29.9 are quiet.
  const Case cases[] = {{10.f, {below}}, {9.f, {below}}, {10.5f, {}}, {29.9f, {}}, {30.f, {above}}, {1e6f, {above}}};
  for (const Case& c : cases) {
    // A1D2's lower limit is not a number and its upper is 5: 6 is "above"; A12D1's lower
    // switch is "yes", so 0 is no breach, and 79 is inside.
    const SampleAlarms got = check({c.value, 1.f, 0.f});
    EXPECT_EQ(got.lines, c.lines) << c.value;
    EXPECT_EQ(got.soundDue, !c.lines.isEmpty());
  }
  // 20 lies inside 10 to 30, 6 passes 5 and 81 passes 80. The lines follow the order of the
  // sensors in the row.
  EXPECT_EQ(check({20.f, 6.f, 81.f}).lines,
            QStringList({QStringLiteral("Значение выше заданного порога. Датчик \"Ад1Д2\". 15.03.2024, 14:05:30"),
                         QStringLiteral("Значение выше заданного порога. Датчик \"Ад12Д1\". 15.03.2024, 14:05:30")}));
}

TEST_F(SampleCheck, BelowWinsWhenTheLowerLimitIsAboveTheUpper) {
  limits("[Min]\nA1D1_Val=50\nA1D1_On=Yes\n[Max]\nA1D1_Val=40\nA1D1_On=Yes\n");
  // 45 breaches both limits, being under 50 and over 40, yet gives a single line.
  EXPECT_EQ(check({45.f, 0.f, 0.f}).lines,
            QStringList({QStringLiteral("Значение ниже заданного порога. Датчик \"Ад1Д1\". 15.03.2024, 14:05:30")}));
}

TEST_F(SampleCheck, ASensorErrorIsNeverCheckedAgainstLimits) {
  // The error pattern is far above -1e30, so comparing it would give an "above" line. With errors
  // off, the result must be empty rather than fall back to that comparison.
  limits("[Min]\nA1D1_Val=-1e30\nA1D1_On=Yes\n[Max]\nA1D1_Val=-1e30\nA1D1_On=Yes\n");
  EXPECT_EQ(check({kError, 0.f, 0.f}).lines,
            QStringList({QStringLiteral("Ошибка датчика \"Ад1Д1\". 15.03.2024, 14:05:30")}));
  EXPECT_TRUE(check({kError, 0.f, 0.f}, false).lines.isEmpty());
}

TEST_F(SampleCheck, TimeStampsInBothLanguagesCountPeriodsFromTheStart) {
  limits(kLimits);
  // Index 10 at one minute a sample is 14:05:30 + 10 min = 14:15:30. The English form puts the
  // year first and drops the seconds.
  EXPECT_EQ(check({50.f, 0.f, 0.f}, true, 10, LangEnglish).lines,
            QStringList({QStringLiteral("The value is above the threshold. Sensor \"Ad1D1\". 2024, 03.15, 14:15")}));
  EXPECT_EQ(check({50.f, 0.f, 0.f}, true, 10, LangRussian).lines,
            QStringList({QStringLiteral("Значение выше заданного порога. Датчик \"Ад1Д1\". 15.03.2024, 14:15:30")}));
}

TEST_F(SampleCheck, TheUsersSensorNameIsInTheLine) {
  limits(kLimits);
  writeIniText(dir.file("Config/Alias.ini"), QStringLiteral("[Alias]\nA1D1=Стена внутри\n"));
  names = SensorNames(dir.file("Config/Alias.ini"));
  EXPECT_EQ(check({50.f, 0.f, 0.f}).lines,
            QStringList({QStringLiteral("Значение выше заданного порога. Датчик \"Стена внутри (Ад1Д1)\". 15.03.2024, 14:05:30")}));
}

TEST_F(SampleCheck, SensorsKeepTheirTruePositionsAndValuesBeyondThemAreNotChecked) {
  // Adapter 1: a temperature, a counted code the table does not show (5), a temperature, and
  // an excluded sensor; the row holds their three values and one more.
  process.adapters = {adapter(0x01, {4, 5, 4, 4}, 0b1000)};
  // Sensors 2 and 4 get limits as well, so their absence from the lines comes from the hidden code
  // and the mask. The 32 is third in the row and must be named D3, not D2.
  limits("[Max]\nA1D1_Val=30\nA1D1_On=Yes\nA1D2_Val=30\nA1D2_On=Yes\nA1D3_Val=30\nA1D3_On=Yes\n"
         "A1D4_Val=30\nA1D4_On=Yes\n");
  const SampleAlarms got = check({31.f, 99.f, 32.f, 99.f});
  EXPECT_EQ(got.lines, QStringList({QStringLiteral("Значение выше заданного порога. Датчик \"Ад1Д1\". 15.03.2024, 14:05:30"),
                                    QStringLiteral("Значение выше заданного порога. Датчик \"Ад1Д3\". 15.03.2024, 14:05:30")}));
  // Fewer values than sensors: the check ends, and the sound is still due for what it found.
  process.adapters = {adapter(0x01, {4, 4, 4})};
  // One value for three sensors: only the first can be tested.
  const SampleAlarms shortRow = check({31.f});
  EXPECT_EQ(shortRow.lines.size(), 1);
  EXPECT_TRUE(shortRow.soundDue);
}

TEST_F(SampleCheck, AChangedLimitAppliesToTheNextSample) {
  limits(kLimits);
  // 25 is under the upper limit of 30 at first; once the limit is 25, the same value reaches it
  // and counts as above.
  EXPECT_TRUE(check({25.f, 1.f, 50.f}).lines.isEmpty());
  LimitsFile(path).writeLimit(LimitBound::Upper, QStringLiteral("A1D1"), QStringLiteral("25"), true);
  EXPECT_EQ(check({25.f, 1.f, 50.f}).lines.size(), 1);
}
