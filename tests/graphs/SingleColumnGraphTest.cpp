/*
 * Checks the graph of one measuring channel on a chart without a window. Most tests write a small
 * process to disk, and the config files if they need any, then call open() and load() and read
 * back the chart's lines and axes. That order matters, because open() takes in the scale and alarm
 * files and load() then picks up the samples. The remaining tests call the axis fitting, the
 * cursor texts, the unit changes and the time axis look directly, with plain numbers.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "alarms/LimitsFile.h"
#include "graphs/GaugeUnits.h"
#include "graphs/GraphFixture.h"
#include "graphs/MeasuringCursor.h"
#include "graphs/SingleColumnGraph.h"
#include "graphs/TimeAxisLabels.h"
#include "graphs/ValueAxisFit.h"
#include "graphs/chart/AxisLabels.h"
#include "graphs/chart/ChartTestSupport.h"
#include "model/DateTime.h"
#include "model/Language.h"
#include "platform/IniFile.h"

using namespace dalvo;
using namespace dalvo::chart;
using namespace dalvo::test;

namespace {

struct SingleColumnGraphTest : ::testing::Test {
  GraphProcess process;
  Chart chart;
  // Built on chart, so it has to stay declared after it: members are constructed in this order and
  // destroyed in reverse.
  SingleColumnGraph graph{chart};
  UnitSettings units;
  static void SetUpTestSuite() { ensureGuiApplication(); }

  // Both config files are opened anew here, so a test has to write them before this call.
  void open() {
    const IniFile scale(process.dir.path() + "/Config/Scale.ini");
    const LimitsFile limits(process.dir.path() + "/Config/Alarm.ini");
    graph.open(process.ini, {0x01, 0, 0, 0}, scale, limits, units);
  }
  // Passes the fixture's current units, so a test switches the display unit by changing `units`
  // before the next load().
  SingleColumnGraph::LoadResult load() {
    return graph.loadNewSamples(units);
  }
  // Times are counted in days, the time of day being the fraction. The date is a valid constant,
  // so the result of tryEncodeDate needs no check.
  static double at(int h, int m, int s) {
    double day = 0;
    tryEncodeDate(2020, 2, 1, day);
    return day + encodeTime(h, m, s);
  }
  // Each point as "x-offset-in-seconds:value" with a leading "~" for a null point.
  std::vector<std::string> points() {
    std::vector<std::string> out;
    const ChartSeries& s = graph.valueLine();
    // A sample 10 s after noon lies 10/86400 of a day further on. Multiplying back can miss 10 by
    // a tiny error, which lround removes. Values are rounded too, so fractions do not show in
    // these texts.
    for (int i = 0; i < s.count(); ++i)
      out.push_back((s.isNull(i) ? "~" : "") + std::to_string(std::lround((s.xValue(i) - at(12, 0, 0)) * 86400)) + ":" +
                    std::to_string(std::lround(s.yValue(i))));
    return out;
  }
};

TEST_F(SingleColumnGraphTest, TenSamplesEndAtTheLastSampleAndSoDoTheLimitLines) {
  process.write({20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
  process.writeConfig("Alarm.ini", "[Min]\r\nA1D1_On=Yes\r\nA1D1_Val=21\r\n[Max]\r\nA1D1_On=Yes\r\nA1D1_Val=28,5\r\n");
  open();
  ASSERT_EQ(load(), SingleColumnGraph::LoadResult::Loaded);
  const ChartSeries& line = graph.valueLine();
  ASSERT_EQ(line.count(), 10);
  // Ten samples 10 s apart span nine periods: 90 s, not 100.
  EXPECT_EQ(formatDateTime("hh:mm:ss", line.xValue(9)), QStringLiteral("12:01:30"));
  for (const ChartSeries* limit : {&graph.lowerLine(), &graph.upperLine()}) {
    ASSERT_EQ(limit->count(), 2);
    EXPECT_EQ(formatDateTime("hh:mm:ss", limit->xValue(0)), QStringLiteral("12:00:00"));
    EXPECT_EQ(formatDateTime("hh:mm:ss", limit->xValue(1)), QStringLiteral("12:01:30"));
  }
  EXPECT_EQ(graph.lowerLine().yValue(0), 21);
  EXPECT_EQ(graph.upperLine().yValue(1), 28.5);
  // the limit lines keep to the loaded samples when the options hide them
  graph.showAlarmBounds = false;
  // Called again after the flag is changed: it rebuilds the limit lines from the loaded samples,
  // and with the flag off leaves them empty.
  graph.addLimitLines();
  EXPECT_EQ(graph.lowerLine().count(), 0);
}

TEST_F(SingleColumnGraphTest, SpecialValuesOpenAGapTheLineNeverCrosses) {
  const float bad = specialValue();
  const struct {
    std::vector<float> samples;
    std::vector<std::string> points;
  } cases[] = {
      // samples 3 and 4 special: null points at the last value, then sample 5 starts the line again
      {{20, 21, 22, bad, bad, 25, 26}, {"0:20", "10:21", "20:22", "~30:22", "~40:22", "~50:25", "50:25", "60:26"}},
      // a process beginning with special values adds nothing for them
      {{bad, bad, 22, 23}, {"~20:22", "20:22", "30:23"}},
  };
  // The same graph serves both cases, so the second also shows that opening and loading again
  // drops the points of the first.
  for (const auto& c : cases) {
    process.write(c.samples);
    open();
    load();
    EXPECT_EQ(points(), c.points);
  }
}

TEST_F(SingleColumnGraphTest, ValueAxisFitsIntoTheScaleWithTheSmallestSpanAndMargins) {
  // First case: a span of 0.5 is widened to 2 around the middle 20.25, giving 19.25 to 21.25, and
  // 2% of 2 adds 0.04 at each end. Second: 200 is cut to 125, and the margin is 2% of 125, or 2.5.
  // Third: without a smallest span a flat line keeps a range of no width.
  const struct {
    double lo, hi;
    ValueScale scale;
    double expectLo, expectHi;
  } cases[] = {
      {20.0, 20.5, {2, -40, 125}, 19.21, 21.29},
      {0, 200, {2, -40, 125}, -2.5, 127.5},
      {5, 5, {0, -40, 125}, 5, 5},
  };
  for (const auto& c : cases) {
    const AxisRange r = FitValueAxis(c.lo, c.hi, c.scale);
    EXPECT_NEAR(r.lo, c.expectLo, 1e-9);
    EXPECT_NEAR(r.hi, c.expectHi, 1e-9);
    EXPECT_FALSE(r.scaleIgnored);
  }
  // Limits far from the values and so wide that the smallest span is lost in them left an axis
  // from 1e30 to 1e30: the axis is fitted to the values instead, and says so.
  const AxisRange far = FitValueAxis(20, 22, {2, 1e30, 2e30});
  EXPECT_TRUE(far.scaleIgnored);
  // The values already span 2, so only the margin of 0.04 is added.
  EXPECT_NEAR(far.lo, 19.96, 1e-9);
  EXPECT_NEAR(far.hi, 22.04, 1e-9);
  // and the graph uses it: scale from the scale file
  process.write({0, 100, 200});
  process.writeConfig("Scale.ini", "[Max]\r\nA1D1_Val=125\r\nA1D1_Auto=No\r\n");
  open();
  load();
  // The second case again: values 0 to 200, cut at the configured 125.
  EXPECT_NEAR(chart.leftAxis().minimum, -2.5, 1e-9);
  EXPECT_NEAR(chart.leftAxis().maximum, 127.5, 1e-9);
}

TEST_F(SingleColumnGraphTest, SwitchingToFahrenheitConvertsScaleAndLimitsAndReloadsEverySample) {
  process.write({20, 21});
  process.writeConfig("Alarm.ini", "[Min]\r\nA1D1_On=Yes\r\nA1D1_Val=0\r\n");
  open();
  load();
  EXPECT_EQ(graph.scale().minRange, 2);
  units.temperature = 2;
  ASSERT_EQ(load(), SingleColumnGraph::LoadResult::Loaded);
  // The smallest span is a difference, so it is only multiplied by 1.8. The limit below is a
  // temperature and gets the offset as well: 0 becomes 32.
  EXPECT_NEAR(graph.scale().minRange, 3.6, 1e-9);
  EXPECT_NEAR(graph.scale().lowerBound, 32, 1e-9);
  EXPECT_NEAR(graph.lowerLine().yValue(0), 32, 1e-9);
  ASSERT_EQ(graph.valueLine().count(), 2);
  EXPECT_NEAR(graph.valueLine().yValue(0), 68, 1e-4);
  // an unchanged unit and count load nothing
  EXPECT_EQ(load(), SingleColumnGraph::LoadResult::Unchanged);
}

TEST_F(SingleColumnGraphTest, LimitsAreReadInTheStoredUnitAndShownInTheDisplayUnit) {
  process.write({20, 21});
  process.writeConfig("Alarm.ini", "[Max]\r\nA1D1_On=Yes\r\nA1D1_Val=100\r\n[Min]\r\nA1D1_On=No\r\nA1D1_Val=5\r\n");
  units.temperature = 2;
  open();
  load();
  EXPECT_NEAR(graph.upperLine().yValue(0), 212, 1e-9);
  // A limit that is switched off draws no line even though its value is given.
  EXPECT_EQ(graph.lowerLine().count(), 0);
}

TEST_F(SingleColumnGraphTest, AGrowingProcessAppendsOnlyItsNewSamples) {
  std::vector<float> samples(20, 20.f);
  process.write(samples);
  open();
  load();
  ASSERT_EQ(graph.valueLine().count(), 20);
  // the first sample changes on disk: a reload would show it, an append does not
  samples[0] = 99;
  for (int i = 0; i < 10; ++i) samples.push_back(30.f + i);
  process.write(samples);
  ASSERT_EQ(load(), SingleColumnGraph::LoadResult::Loaded);
  ASSERT_EQ(graph.valueLine().count(), 30);
  EXPECT_EQ(graph.valueLine().yValue(0), 20);
  EXPECT_EQ(graph.valueLine().yValue(29), 39);
  EXPECT_EQ(graph.loadedPoints(), 30);
}

TEST_F(SingleColumnGraphTest, AShortOrMissingDataFilePlotsWhatItHolds) {
  process.write({20, 21, 22}, 5);
  open();
  EXPECT_EQ(load(), SingleColumnGraph::LoadResult::FileShort);
  EXPECT_EQ(graph.valueLine().count(), 3);
  // Counts the rows really read, not the 5 announced, so the next load() can go on from the
  // fourth.
  EXPECT_EQ(graph.loadedPoints(), 3);
  // the rows arrive: the next refresh reads them
  process.write({20, 21, 22, 23, 24});
  EXPECT_EQ(load(), SingleColumnGraph::LoadResult::Loaded);
  EXPECT_EQ(graph.valueLine().count(), 5);
  const QString kept = process.bin + QStringLiteral(".kept");
  ASSERT_TRUE(QFile::rename(process.bin, kept));
  open();
  EXPECT_EQ(load(), SingleColumnGraph::LoadResult::FileUnreadable);
  // nothing counts as loaded, and the same missing file is not tried again at every refresh
  EXPECT_EQ(graph.loadedPoints(), 0);
  EXPECT_EQ(load(), SingleColumnGraph::LoadResult::Unchanged);
  // the file is back: the next refresh plots every sample
  ASSERT_TRUE(QFile::rename(kept, process.bin));
  // The process still has 5 samples, so the file's return alone has to bring about this load.
  EXPECT_EQ(load(), SingleColumnGraph::LoadResult::Loaded);
  EXPECT_EQ(graph.valueLine().count(), 5);
  EXPECT_EQ(graph.loadedPoints(), 5);
}

TEST_F(SingleColumnGraphTest, ARefreshReadsOnlyTheRowsTheProcessGained) {
  std::vector<float> samples(1000, 20.f);
  process.write(samples);
  open();
  load();
  EXPECT_EQ(graph.rowsRead(), 1000);
  for (int i = 0; i < 10; ++i) samples.push_back(21.f);
  process.write(samples);
  load();
  // rowsRead() adds up over all loads: 1000 + 10. Reading everything again would give 2010.
  EXPECT_EQ(graph.rowsRead(), 1010);
  EXPECT_EQ(graph.valueLine().count(), 1010);
}

TEST_F(SingleColumnGraphTest, CursorInterpolatesBetweenSamplesAndNeedsNoPeriod) {
  setLangId(LangRussian);
  process.write({20, 21, 22});
  open();
  load();
  // 2.5 s after the start is a quarter of the way from 20 to 21, hence 20.25 below. The time text
  // shows the whole second.
  const double x = at(12, 0, 2) + 0.5 / 86400;
  const std::optional<double> v = LineValueAt(graph.valueLine(), x);
  ASSERT_TRUE(v);
  EXPECT_NEAR(*v, 20.25, 1e-6);
  const CursorTexts t = CursorTextsAt(x, v, 0, units, LangRussian);
  EXPECT_EQ(t.value, QStringLiteral("Значение: 20,250"));
  EXPECT_EQ(t.date, QStringLiteral("Дата: 1.2.2020"));
  EXPECT_EQ(t.time, QStringLiteral("Время: 12:00:02"));
  // The last sample itself still has a value; one second later there is none, as the line is not
  // extended.
  EXPECT_EQ(LineValueAt(graph.valueLine(), at(12, 0, 20)), 22.0);
  EXPECT_FALSE(LineValueAt(graph.valueLine(), at(12, 0, 21)));
  // no period: every sample at the start, the cursor shows date and time with a bare value
  process.period = QStringLiteral("");
  process.write({20, 21, 22});
  open();
  load();
  EXPECT_EQ(graph.valueLine().count(), 3);
  EXPECT_EQ(graph.valueLine().xValue(2), at(12, 0, 0));
  // All samples share one moment, so a second later the cursor is past the line and gets no value.
  const CursorTexts bare = CursorTextsAt(at(12, 0, 1), LineValueAt(graph.valueLine(), at(12, 0, 1)), 0, units, LangEnglish);
  EXPECT_EQ(bare.value, QStringLiteral("Value: "));
  EXPECT_EQ(bare.time, QStringLiteral("Time: 12:00:01"));
}

TEST(GaugeUnits, AngleBetweenDegreesAndDmsConvertsNothingButMinutesDo) {
  GaugeUnits angle(57);
  angle.save(UnitSettings{1, 1, 1, 1});
  ScaleValues v{0.01, -10, 10, 1, 2};
  // Reported as a change although the numbers stay the same.
  EXPECT_TRUE(angle.checkChange(UnitSettings{1, 1, 1, 3}, v));
  EXPECT_EQ(v.scaleMin, -10);
  EXPECT_EQ(v.minRange, 0.01);
  EXPECT_TRUE(angle.checkChange(UnitSettings{1, 1, 1, 2}, v));
  // Ten degrees are 600 minutes.
  EXPECT_NEAR(v.scaleMax, 600, 1e-9);
  // The angle unit was 1 when saved, so this is false only because the previous call remembered 2.
  EXPECT_FALSE(angle.checkChange(UnitSettings{2, 1, 1, 2}, v));  // another family's change
  GaugeUnits voltage(84);
  voltage.save(UnitSettings{});
  EXPECT_FALSE(voltage.checkChange(UnitSettings{2, 2, 2, 2}, v));
}

TEST(TimeAxisLook, MinorTicksAndFormatsFollowTheLabelStep) {
  // Steps are in days, so 7 is a week. The minor ticks cut a step into one more part than their
  // number: 4 ticks divide 5 s into single seconds, 5 ticks divide an hour into 10 minutes.
  // Seconds are dropped from 5 minutes on, and the date joins from 2 hours on.
  const struct {
    double step;
    int ticks;
    const char* format;
  } cases[] = {
      {kSecond, 1, "hh:mm:ss"},      {5 * kSecond, 4, "hh:mm:ss"},  {15 * kSecond, 2, "hh:mm:ss"},
      {kMinute, 1, "hh:mm:ss"},      {5 * kMinute, 4, "hh:mm"},     {30 * kMinute, 2, "hh:mm"},
      {kHour, 5, "hh:mm"},           {2 * kHour, 1, "dd.mm.yy\r hh:nn"},
      {6 * kHour, 5, "dd.mm.yy\r hh:nn"}, {12 * kHour, 1, "dd.mm.yy\r hh:nn"}, {7, 1, "dd.mm.yy\r hh:nn"},
  };
  for (const auto& c : cases) {
    const TimeAxisLook look = TimeAxisLookFor(c.step);
    EXPECT_EQ(look.minorTicks, c.ticks) << c.step * 86400;
    EXPECT_EQ(look.format, QString::fromLatin1(c.format)) << c.step * 86400;
  }
  // The title is Russian in both languages.
  for (int lang : {LangRussian, LangEnglish}) {
    setLangId(lang);
    EXPECT_EQ(TimeAxisLookFor(kHour).title, QStringLiteral("Время")) << lang;
    // Where the labels take two lines, the title starts with a line break.
    EXPECT_EQ(TimeAxisLookFor(6 * kHour).title, QStringLiteral("\rВремя")) << lang;
  }
  // The language outlasts the test, and the loop ends in English, so Russian is set again for
  // whatever runs next.
  setLangId(LangRussian);
}

}  // namespace
