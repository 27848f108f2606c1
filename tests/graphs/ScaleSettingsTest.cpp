#include <gtest/gtest.h>

#include "graphs/ScaleSettings.h"
#include "model/Language.h"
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
      // limits that leave no axis give way to the type's: inverted, empty, beyond a float, or an
      // automatic end that passes the given one
      {"[Min]\r\nA12D3_Val=50\r\n[Max]\r\nA12D3_Val=-5\r\n", 2, -40, 125},
      {"[Min]\r\nA12D3_Val=5\r\n[Max]\r\nA12D3_Val=5\r\n", 2, -40, 125},
      {"[Min]\r\nA12D3_Val=1e300\r\n[Max]\r\nA12D3_Val=1e301\r\n", 2, -40, 125},
      {"[Min]\r\nA12D3_Val=130\r\n", 2, -40, 125},
      // a given end with the automatic other one
      {"[Min]\r\nA12D3_Val=100\r\n", 2, 100, 125},
      // a smallest span that is negative or beyond a float gives way to the type's
      {"[MinRange]\r\nA12D3_Val=-1\r\nA12D3_Auto=No\r\n", 2, -40, 125},
      {"[MinRange]\r\nA12D3_Val=1e39\r\nA12D3_Auto=No\r\n", 2, -40, 125},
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

TEST_F(ScaleSettingsTest, RejectedLimitsAreToldWithTheValuesGiven) {
  GraphScale g = read(QStringLiteral("[Min]\r\nA12D3_Val=1e300\r\n[Max]\r\nA12D3_Val=1e301\r\n"));
  EXPECT_TRUE(g.rejected.range);
  EXPECT_FALSE(g.rejected.minRange);
  EXPECT_EQ(ScaleRejectionNote(g, false, QStringLiteral("Ad12D3"), LangEnglish),
            QStringLiteral("Scale of Ad12D3 (Config/Scale.ini): minimum 1e+300 and maximum 1e+301 leave no axis, the axis "
                           "is fitted to the values"));
  g = read(QStringLiteral("[MinRange]\r\nA12D3_Val=-0,5\r\nA12D3_Auto=No\r\n[Min]\r\nA12D3_Val=3\r\n[Max]\r\nA12D3_Val=3\r\n"));
  EXPECT_EQ(ScaleRejectionNote(g, false, QStringLiteral("Ад12Д3"), LangRussian),
            QStringLiteral("Шкала Ад12Д3 (Config/Scale.ini): минимум 3 и максимум 3 не дают оси, ось подобрана по значениям; "
                           "минимальный диапазон -0,5 непригоден, взят диапазон типа датчика"));
  g = read(QStringLiteral("[Min]\r\nA12D3_Val=10\r\n[Max]\r\nA12D3_Val=30\r\n"));
  EXPECT_FALSE(g.rejected.any());
  EXPECT_EQ(ScaleRejectionNote(g, false, QStringLiteral("Ad12D3"), LangEnglish), QString());
  EXPECT_TRUE(ScaleRejectionNote(g, true, QStringLiteral("Ad12D3"), LangEnglish).contains("minimum 10 and maximum 30"))
      << "limits the values fell outside of are named as well";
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
