/*
 * Exercises the limits file through real files in a temporary folder: what counts as a limit in
 * force, what a missing file means, and what a write leaves on disk. Reads go through LimitsFile,
 * while the write test also looks at the raw bytes. Sensors are addressed by keys such as A7D1,
 * and the last test holds the two ways of building a key together.
 */
#include <gtest/gtest.h>

#include "alarms/LimitsFile.h"
#include "alarms/AlarmTestSupport.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// `path` is built from `dir`, so `dir` must stay declared first. SetUp makes only the folder; the
// file exists once a test writes it.
struct LimitsFileTest : ::testing::Test {
  TempDir dir;
  QString path = dir.file("Config/Alarm.ini");
  void SetUp() override { QDir().mkpath(dir.file("Config")); }
};

}  // namespace

TEST_F(LimitsFileTest, ChecksTakeALimitOnlyWithExactYesAndANumber) {
  struct Case {
    const char* on;
    const char* value;
    std::optional<float> inForce;
    bool shownOn;
  };
  // The check and the displayed switch read the same text differently: "Y" and "Yeah" show as on
  // but put no limit in force, and lower-case "yes" does neither.
  const Case cases[] = {
      {"Yes", "12", 12.f, true},
      {"Yes", "25,5", 25.5f, true},
      {"Yes", "-0,7", -0.7f, true},
      {"Yes", "0,1", 0.1f, true},  // rounded to single precision
      {"Yes", "abc", std::nullopt, true},
      {"Yes", "25.5", std::nullopt, true},  // a full stop is no decimal separator here
      {"Yes", "", std::nullopt, true},
      {"yes", "12", std::nullopt, false},
      {"Y", "12", std::nullopt, true},
      {"Yeah", "12", std::nullopt, true},
      {"No", "12", std::nullopt, false},
      {"", "12", std::nullopt, false},
  };
  for (const Case& c : cases) {
    writeIniText(path, QStringLiteral("[Min]\nA7D1_Val=%1\nA7D1_On=%2\n").arg(c.value, c.on));
    const LimitsFile limits(path);
    SCOPED_TRACE(std::string(c.on) + " / " + c.value);
    EXPECT_EQ(limits.limitInForce(LimitBound::Lower, QStringLiteral("A7D1")), c.inForce);
    EXPECT_EQ(limits.switchShownOn(LimitBound::Lower, QStringLiteral("A7D1")), c.shownOn);
    // Only [Min] was written, so a lower limit must not leak into the upper one.
    EXPECT_FALSE(limits.limitInForce(LimitBound::Upper, QStringLiteral("A7D1")));
  }
}

TEST_F(LimitsFileTest, MissingFileMeansNoLimitsAndBothSwitchesOff) {
  const LimitsFile limits(path);
  EXPECT_FALSE(limits.liveCheckEnabled());
  EXPECT_FALSE(limits.errorMessagesEnabled());
  EXPECT_FALSE(limits.limitsOf(QStringLiteral("A1D1")).any());
  EXPECT_FALSE(limits.switchShownOn(LimitBound::Upper, QStringLiteral("A1D1")));
  EXPECT_EQ(limits.storedText(LimitBound::Upper, QStringLiteral("A1D1")), QString());
}

TEST_F(LimitsFileTest, WritesAreSeenAtOnceByAnotherHandleAndLandAsYesNo) {
  LimitsFile dialog(path);
  // Opened before the file exists, so it can pass only by picking up what the other handle writes
  // later.
  const LimitsFile check(path);
  ASSERT_TRUE(dialog.writeLimit(LimitBound::Upper, SensorKey(33, 8), QStringLiteral("25,5"), true));
  ASSERT_TRUE(dialog.writeLimit(LimitBound::Lower, SensorKey(33, 8), QString(), false));
  ASSERT_TRUE(dialog.setLiveCheckEnabled(true));
  ASSERT_TRUE(dialog.setErrorMessagesEnabled(false));
  EXPECT_EQ(check.limitsOf(QStringLiteral("A33D8")).upper, 25.5f);
  EXPECT_FALSE(check.limitsOf(QStringLiteral("A33D8")).lower);
  EXPECT_TRUE(check.liveCheckEnabled());
  const QString text = fromCp1251(readBytes(path));
  for (const char* line : {"[Max]\r\nA33D8_Val=25,5\r\nA33D8_On=Yes\r\n", "A33D8_Val=\r\nA33D8_On=No\r\n",
                           "Enable=Yes\r\n", "ErrorEnable=No\r\n"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

TEST_F(LimitsFileTest, SensorKeysAgreeWithTheKeysBuiltFromTheAdapterByte) {
  // SensorKey counts sensors from 1 and ColumnKey from 0, hence the + 1.
  for (int n : {1, 7, 9, 10, 12, 19, 20, 33})
    for (int sensor : {0, 7}) EXPECT_EQ(SensorKey(n, sensor + 1), ColumnKey(AdapterNumberToCode(n), sensor));
}
