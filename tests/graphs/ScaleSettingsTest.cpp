#include <gtest/gtest.h>

#include "graphs/ScaleSettings.h"
#include "model/Measurement.h"
#include "platform/IniFile.h"
#include "support/TempDir.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

struct ScaleSettingsTest : ::testing::Test {
  TempDir dir;
  QString path = dir.file("Scale.ini");
  GraphScale read(const QString& text, SensorTypeCode type = 0) {
    writeBytes(path, text.toUtf8());
    IniFile scale(path);
    return ReadGraphScale(scale, QStringLiteral("A12D3"), type, UnitSettings{});
  }
};

TEST_F(ScaleSettingsTest, GraphScaleTakesGivenNumbersAndTheTypeDefaultsOtherwise) {
  // type 0: temperature, -40...+125, minimal span 2
  const struct {
    const char* file;
    double minRange, scaleMin, scaleMax;
  } cases[] = {
      {"", 2, -40, 125},
      {"[MinRange]\r\nA12D3_Val=0,5\r\nA12D3_Auto=No\r\n[Min]\r\nA12D3_Val=10\r\n[Max]\r\nA12D3_Val=30\r\nA12D3_Auto=No\r\n",
       0.5, 10, 30},
      // "Auto" wins over a given value; an absent MinRange _Auto does not count as Yes here
      {"[MinRange]\r\nA12D3_Val=0,5\r\n[Min]\r\nA12D3_Val=10\r\nA12D3_Auto=Yes\r\n", 0.5, -40, 125},
      // a text that is no number counts as empty
      {"[MinRange]\r\nA12D3_Val=abc\r\nA12D3_Auto=No\r\n[Max]\r\nA12D3_Val=12.5\r\nA12D3_Auto=No\r\n", 2, -40, 125},
      // a maximum below the minimum swaps the two
      {"[Min]\r\nA12D3_Val=50\r\n[Max]\r\nA12D3_Val=-5\r\n", 2, -5, 50},
      // another sensor's keys do not count
      {"[Min]\r\nA12D30_Val=50\r\nA1D3_Val=50\r\n", 2, -40, 125},
  };
  for (const auto& c : cases) {
    const GraphScale g = read(QString::fromUtf8(c.file));
    EXPECT_DOUBLE_EQ(g.minRange, c.minRange) << c.file;
    EXPECT_DOUBLE_EQ(g.scaleMin, c.scaleMin) << c.file;
    EXPECT_DOUBLE_EQ(g.scaleMax, c.scaleMax) << c.file;
  }
}

TEST_F(ScaleSettingsTest, WritesNumbersAsTypedAndAnythingElseAsEmpty) {
  IniFile scale(path);
  ASSERT_TRUE(WriteScaleSetting(scale, ScaleField::Min, QStringLiteral("A7D3"), QStringLiteral("12,5"), false));
  ASSERT_TRUE(WriteScaleSetting(scale, ScaleField::Max, QStringLiteral("A7D3"), QStringLiteral("abc"), true));
  EXPECT_EQ(scale.readString(QStringLiteral("Min"), QStringLiteral("A7D3_Val")), QStringLiteral("12,5"));
  EXPECT_EQ(scale.readString(QStringLiteral("Min"), QStringLiteral("A7D3_Auto")), QStringLiteral("No"));
  EXPECT_TRUE(scale.hasKey(QStringLiteral("Max"), QStringLiteral("A7D3_Val")));
  EXPECT_EQ(scale.readString(QStringLiteral("Max"), QStringLiteral("A7D3_Val")), QString());
  EXPECT_EQ(scale.readString(QStringLiteral("Max"), QStringLiteral("A7D3_Auto")), QStringLiteral("Yes"));
  // as the dialog shows absent keys
  EXPECT_TRUE(ReadScaleSetting(scale, ScaleField::MinRange, QStringLiteral("A1D1")).automatic);
  EXPECT_FALSE(ReadScaleSetting(scale, ScaleField::Min, QStringLiteral("A1D1")).automatic);
}

}  // namespace
