// Graph set files: how the window and the configuration dialog read them, what the dialog
// writes, and the settings that choose a set.
#include <gtest/gtest.h>

#include <QDir>

#include "graphs/GraphSet.h"
#include "graphs/GraphSetChoice.h"
#include "graphs/GraphSetMigration.h"
#include "model/Language.h"
#include "model/ProgramPaths.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"
#include "support/TempDir.h"
#include "model/TextContext.h"

using namespace dalvo;
using dalvo::test::TempDir;

namespace {

// `count` temperature channels (code 4) on adapters 1, 2, ... of eight sensors each.
std::vector<GraphChannel> temperatureChannels(int count) {
  // Fills the slots in order, eight sensors to an adapter: with a count of 12, channel 9 falls on
  // the second slot (adapter number 2) at sensor index 1. Sensor indexes start at 0, adapter
  // numbers at 1.
  ProcessLayout layout;
  for (int c = 0; c < count; ++c) {
    AdapterSlot& slot = layout.adapters[std::size_t(c / SensorsPerAdapter)];
    slot.number = std::uint8_t(c / SensorsPerAdapter + 1);
    slot.codes[std::size_t(c % SensorsPerAdapter)] = 4;
  }
  return GraphChannelsOf(layout);
}

class GraphSetTest : public ::testing::Test {
 protected:
  // The directory is made first, since the tests put set files into it.
  void SetUp() override {
    QDir().mkpath(paths.configDir());
  }
  // Set `n` with the lines of `body` ("key=value" per line) in its section, CP1251 with CR LF.
  void writeSet(int n, const QStringList& body) {
    // Written as raw bytes and not through IniFile, so the reading code meets a file that the
    // program's own writer did not produce.
    QString text = QStringLiteral("[GrSet%1]\r\n").arg(n);
    for (const QString& line : body) text += line + QStringLiteral("\r\n");
    test::writeBytes(paths.graphSetFile(n), toCp1251(text));
  }

  // dir must stay declared before paths, which is built from dir.path().
  TempDir dir;
  const TextContext text{};  // Russian, default units, no sensor names
  ProgramPaths paths{dir.path()};
};

}  // namespace

TEST(PointStyle, StyleTextsAndTheirNames) {
  struct Case { const char* text; int index; };
  // The index is the style's enum value. "Dia" could begin both DiagCross and Diamond and is read
  // as DiagCross. The match depends on letter case, and an unknown text gives SmallDot, not the
  // Star passed as the second argument.
  const Case cases[] = {
      {"Circle", 1}, {"Cross", 4},    {"Down", 3},      {"DiagCross", 5}, {"Diamond", 7},
      {"Star", 6},   {"SmallDot", 8}, {"Rectangle", 0}, {"Triangle", 2},
      // abbreviated and unknown texts of hand-edited sets
      {"Ci", 1},     {"Dia", 5},      {"Sm", 8},        {"x", 8},         {"circle", 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(int(PointStyleFromText(QString::fromLatin1(c.text), PointStyle::Star)), c.index) << c.text;
  // The names must read back to the same style. The fallback passed here is Rectangle, so a name
  // lost on the way would show up as a wrong index for the other styles.
  for (int i = 0; i < chart::kPointStyleCount; ++i)
    EXPECT_EQ(int(PointStyleFromText(PointStyleName(PointStyle(i)), PointStyle::Rectangle)), i);
  // A value outside the enum's range still gets a name, that of style 0.
  EXPECT_EQ(PointStyleName(PointStyle(12)), "Rectangle");
}

TEST(PointStyle, MarksHaveOutlineFromCrossOnAndThreePixelRectanglesAndDiamonds) {
  for (int i = 0; i < chart::kPointStyleCount; ++i) {
    const chart::PointMarks m = PointMarksOf(PointStyle(i));
    EXPECT_TRUE(m.visible);
    // Styles 4 to 8, from Cross to SmallDot, have an outline; that includes Diamond, which is 7.
    EXPECT_EQ(m.outline, i >= 4) << i;
    EXPECT_EQ(m.width, i == 0 || i == 7 ? 3 : 4) << i;
    EXPECT_EQ(m.height, m.width) << i;
  }
}

TEST(WindowsColorTest, DefaultColorsAndColourTexts) {
  // Colours are stored with blue in the high byte, so 0xFF0000 at index 2 is blue. Indexes 17 and
  // 255 and the negative one get the same red as index 0.
  const std::pair<int, WindowsColor> defaults[] = {{0, 0x0000FF}, {1, 0x008000},  {2, 0xFF0000}, {3, 0x0080FF},
                                                   {4, 0xFF00FF}, {10, 0xFF00FF}, {16, 0x00FFFF}, {17, 0x0000FF},
                                                   {255, 0x0000FF}, {-1, 0x0000FF}};
  for (const auto& [index, color] : defaults) EXPECT_EQ(DefaultColor(index), color) << index;
  EXPECT_EQ(ToQColor(DefaultColor(2)), QColor(Qt::blue));
  EXPECT_EQ(ToWindowsColor(QColor(0x12, 0x34, 0x56)), 0x563412u);

  // The fallback 7 is returned for texts that are no number, for empty and negative ones and for
  // anything above 0xFFFFFF = 16777215.
  const std::pair<const char*, WindowsColor> texts[] = {
      {"255", 255},        {"16711680", 0xFF0000}, {"$FF00", 0xFF00}, {"16777215", 0xFFFFFF},
      {"abc", 7},          {"", 7},                {"-1", 7},         {"16777216", 7},
      {"-2147483640", 7},  {"12.5", 7},
  };
  for (const auto& [text, color] : texts) EXPECT_EQ(ParseWindowsColor(QString::fromLatin1(text), 7), color) << text;
}

TEST_F(GraphSetTest, WithoutAFileEveryChannelIsADiamondInItsDefaultColour) {
  // Twelve channels spread over two adapters and also run past the nine styles, so both the
  // captions and the wrap of the style run are covered.
  const auto channels = temperatureChannels(12);
  const GraphSetFile set(paths, 3);
  EXPECT_FALSE(set.isConfigured());
  EXPECT_TRUE(set.title().isEmpty());
  const std::vector<SeriesSetup> series = SeriesOfSet(set, channels, text);
  ASSERT_EQ(series.size(), 12u);
  for (int c = 0; c < 12; ++c) {
    const SeriesSetup& s = series[std::size_t(c)];
    EXPECT_EQ(s.channel, c);
    EXPECT_FALSE(s.rightAxis);
    EXPECT_EQ(s.marks.style, PointStyle::Diamond);
    // The default diamond has no outline, whereas PointMarksOf(PointStyle::Diamond) gives one. The
    // marks of a set without a file are therefore not the same as those of a diamond chosen in a
    // set.
    EXPECT_FALSE(s.marks.outline);
    EXPECT_EQ(s.marks.width, 3);
    EXPECT_EQ(s.color, DefaultColor(c));
    EXPECT_EQ(s.title, ColumnCaption(channels[std::size_t(c)].adapter, channels[std::size_t(c)].sensor, text));
  }
  // Channel 9 is adapter 2, sensor index 1, and the caption counts sensors from one.
  EXPECT_EQ(series[9].title, QString::fromUtf8("Ад2Д2"));
  // The dialog proposes circles, triangles, ... in the same colours.
  const auto settings = set.channelSettings(channels, text, GraphSetFile::StyleRun::EveryRow);
  for (int c = 0; c < 12; ++c) {
    EXPECT_TRUE(settings[std::size_t(c)].plotted);
    // The run starts at 1 and wraps after nine styles: channel 7 gets 8, channel 8 gets 0 and
    // channel 9 gets 1 again.
    EXPECT_EQ(int(settings[std::size_t(c)].style), (c + 1) % chart::kPointStyleCount) << c;
    EXPECT_EQ(settings[std::size_t(c)].color, DefaultColor(c));
  }
}

TEST_F(GraphSetTest, ConfiguredSetLeavesOutUnplottedChannelsAndPutsOthersOnTheirAxis) {
  // Covers a missing colour and an unreadable one (G2), a missing name and a given one, and an
  // unplotted channel in the middle, which shifts the style run for the channels after it.
  writeSet(2, {"Title=Стена, север", "G1=Yes", "G2=Yes", "G3=No", "G4=Yes", "G5=Yes", "G5Axis=Right",
               "G2Color=abc", "G4Color=255", "G4Name=Поверхность", "G6=No", "G7=No", "G8=No"});
  const auto channels = temperatureChannels(8);
  const GraphSetFile set(paths, 2);
  EXPECT_TRUE(set.isConfigured());
  EXPECT_EQ(set.title(), QString::fromUtf8("Стена, север"));
  const auto series = SeriesOfSet(set, channels, text);
  // Four of the eight rows are plotted. The series close up, so a series index is no longer a
  // channel index: series[2] is channel 3.
  ASSERT_EQ(series.size(), 4u);
  EXPECT_EQ(series[0].channel, 0);
  EXPECT_EQ(series[1].channel, 1);
  EXPECT_EQ(series[2].channel, 3);
  EXPECT_EQ(series[3].channel, 4);
  EXPECT_TRUE(series[3].rightAxis);
  EXPECT_FALSE(series[2].rightAxis);
  EXPECT_FALSE(series[0].color.has_value());  // no colour key: the chart's next free one
  EXPECT_EQ(series[1].color, DefaultColor(1));  // "abc"
  EXPECT_EQ(series[1].color, 0x008000u);
  EXPECT_EQ(series[2].color, 255u);
  EXPECT_EQ(series[2].title, QString::fromUtf8("Поверхность"));
  EXPECT_EQ(series[3].title, QString::fromUtf8("Ад1Д5"));
  // Styles run over the plotted channels only: 1, 2, (3 not plotted), 3, 4.
  EXPECT_EQ(series[0].marks.style, PointStyle::Circle);
  EXPECT_EQ(series[1].marks.style, PointStyle::Triangle);
  EXPECT_EQ(series[2].marks.style, PointStyle::DownTriangle);
  EXPECT_EQ(series[3].marks.style, PointStyle::Cross);
  EXPECT_TRUE(series[3].marks.outline);
  // The dialog's rows run over every row, plotted or not: 1, 2, 3, ..., 8.
  const auto rows = set.channelSettings(channels, text, GraphSetFile::StyleRun::EveryRow);
  // The two runs part after the unplotted third row: G4 has style 3 in the window but 4 in the
  // dialog.
  for (int c = 0; c < 8; ++c) EXPECT_EQ(int(rows[std::size_t(c)].style), c + 1) << c;
  EXPECT_FALSE(rows[2].plotted);
}

TEST_F(GraphSetTest, StyleTextsAndTheRunOfEmptyStylesAfterThem) {
  // G2 to G12 have no plot key of their own and are still plotted, as the twelve styles below
  // show. G7 to G9 have no style.
  writeSet(1, {"G1=Yes", "G1Style=Circle", "G2Style=Cross", "G3Style=Down", "G4Style=DiagCross", "G5Style=Diamond",
               "G6Style=Star", "G10Style=SmallDot", "G11Style=Rectangle", "G12Style=Triangle"});
  const auto series = SeriesOfSet(GraphSetFile(paths, 1), temperatureChannels(12), text);
  std::vector<int> styles;
  for (const SeriesSetup& s : series) styles.push_back(int(s.marks.style));
  // The run goes by position and also counts channels with a style of their own, so the three
  // empty ones get 7, 8 and 9 % 9 = 0.
  EXPECT_EQ(styles, (std::vector<int>{1, 4, 3, 5, 7, 6, 7, 8, 0, 8, 0, 2}));
}

TEST_F(GraphSetTest, DialogWritesASetTheWindowReadsBack) {
  const auto channels = temperatureChannels(10);
  GraphSetFile set(paths, 7);
  // Starts from what the dialog would propose and then changes a different field in each of the
  // first six rows, so that a mix-up between rows or fields shows.
  std::vector<ChannelSetting> settings = set.channelSettings(channels, text, GraphSetFile::StyleRun::EveryRow);
  settings[0].plotted = false;
  settings[1].rightAxis = true;
  settings[2].color = 0x123456;
  settings[3].style = PointStyle::Star;
  settings[4].name = QString::fromUtf8("Воздух внутри");
  // Sets the name to the default on purpose: it must read back the same although no key is written
  // for it.
  settings[5].name = LongDefaultName(channels[5], text);
  ASSERT_TRUE(set.writeTitle(QString::fromUtf8("Опыт №4")));
  ASSERT_TRUE(set.writeChannels(settings, channels, text));

  // A new object, so the values compared below come from the file and not from what set may have
  // kept.
  const GraphSetFile again(paths, 7);
  EXPECT_EQ(again.title(), QString::fromUtf8("Опыт №4"));
  const auto read = again.channelSettings(channels, text, GraphSetFile::StyleRun::EveryRow);
  ASSERT_EQ(read.size(), settings.size());
  for (std::size_t c = 0; c < read.size(); ++c) {
    EXPECT_EQ(read[c].plotted, settings[c].plotted) << c;
    EXPECT_EQ(read[c].rightAxis, settings[c].rightAxis) << c;
    EXPECT_EQ(read[c].color, settings[c].color) << c;
    EXPECT_EQ(read[c].style, settings[c].style) << c;
    EXPECT_EQ(read[c].name, settings[c].name) << c;
  }
  // The same object is asked again after the second write below, so its reads have to show the
  // file as it is at that moment.
  const IniFile file(paths.graphSetFile(7));
  EXPECT_EQ(file.readString("GrSet7", "G1"), "No");
  EXPECT_EQ(file.readString("GrSet7", "G2Axis"), "Right");
  // 1193046 is 0x123456: colours are written as decimal numbers.
  EXPECT_EQ(file.readString("GrSet7", "G3Color"), "1193046");
  EXPECT_EQ(file.readString("GrSet7", "G4Style"), "Star");
  EXPECT_EQ(file.readString("GrSet7", "G5Name"), QString::fromUtf8("Воздух внутри"));
  EXPECT_FALSE(file.hasKey("GrSet7", "G6Name"));  // equal to the default name: left out
  // The process has ten channels, so no key is written past G10.
  EXPECT_FALSE(file.hasKey("GrSet7", "G11"));

  // Renaming back to the default name deletes the key; other lines stay as they were.
  settings[4].name = LongDefaultName(channels[4], text);
  ASSERT_TRUE(set.writeChannels(settings, channels, text));
  EXPECT_FALSE(file.hasKey("GrSet7", "G5Name"));
  EXPECT_EQ(file.readString("GrSet7", "Title"), QString::fromUtf8("Опыт №4"));
  const QByteArray bytes = test::readBytes(paths.graphSetFile(7));
  // The raw bytes fix the encoding, the line ends and the order of the keys, with the title ahead
  // of the channels. The literal is split after \xB9 because the digit 4 would otherwise be read
  // as part of the hex escape.
  EXPECT_TRUE(bytes.startsWith("[GrSet7]\r\nTitle=\xCE\xEF\xFB\xF2 \xB9" "4\r\nG1=No\r\n"));
}

TEST_F(GraphSetTest, SetsMovedOutOfTheSettingsFileReadAsTheyWere) {
  IniFile settings(paths.settingsFile());
  settings.writeString("GrSet4", "Title", QString::fromUtf8("Старый набор"));
  settings.writeString("GrSet4", "G1", "Yes");
  settings.writeString("GrSet4", "G2", "No");
  settings.writeString("GrSet4", "G3Axis", "Right");
  settings.writeString("GrSet4", "G3Color", "65280");
  settings.writeString("GrSet4", "G3Name", QString::fromUtf8("Пол"));
  // The return value is the number of sets moved.
  ASSERT_EQ(MigrateGraphSets(settings, paths), 1);

  const GraphSetFile set(paths, 4);
  EXPECT_EQ(set.title(), QString::fromUtf8("Старый набор"));
  const auto series = SeriesOfSet(set, temperatureChannels(3), text);
  // G2 is left out by its "No", while G3 is plotted without a plot key. It is the second plotted
  // channel, so the style run gives it 2, Triangle.
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[1].channel, 2);
  EXPECT_TRUE(series[1].rightAxis);
  EXPECT_EQ(series[1].color, 0x00FF00u);
  EXPECT_EQ(series[1].title, QString::fromUtf8("Пол"));
  EXPECT_EQ(series[1].marks.style, PointStyle::Triangle);  // no styles in old sets: the run
}

TEST_F(GraphSetTest, SetListAndCaptionsFallBackToTheSetNumber) {
  writeSet(2, {"Title=Климат"});
  const QStringList eng = GraphSetListTitles(paths, LangEnglish);
  ASSERT_EQ(eng.size(), kGraphSetCount);
  // The list index is one below the set number. The list writes "Set" with a capital and
  // GraphSetCaption a small "set", so the two fallbacks are different texts.
  EXPECT_EQ(eng[0], QString::fromUtf8("Graphic Set №1"));
  EXPECT_EQ(eng[1], QString::fromUtf8("Климат"));
  EXPECT_EQ(eng[39], QString::fromUtf8("Graphic Set №40"));
  EXPECT_EQ(GraphSetListTitles(paths, LangRussian)[2], QString::fromUtf8("Набор графиков №3"));
  EXPECT_EQ(GraphSetCaption({}, 5, LangEnglish), QString::fromUtf8("Graphic set №5"));
  EXPECT_EQ(GraphSetCaption(QStringLiteral("Wall"), 5, LangEnglish), "Wall");
}

TEST(GraphChannelsTest, ShortNamesShowTheAdapterInHexAndTheSensorFromOne) {
  // The adapter takes two hex digits and the sensor index is raised by one: 0x0A with index 2
  // becomes "0A" and 3.
  EXPECT_EQ(ShortDefaultName({0x0A, 2, 4}, LangRussian), QString::fromUtf8("Ад.0A, Д3"));
  EXPECT_EQ(ShortDefaultName({0x21, 0, 4}, LangEnglish), "Ad.21, Gauge 1");
}

TEST(GraphChannelsTest, EveryCountedSensorIsAChannelInRowOrder) {
  ProcessLayout layout;
  layout.adapters[0].number = 1;
  // Index 1 holds a real code, so it is the mask bit that keeps it out. Left are indexes 0 and 3
  // here and index 7 of the second slot, which makes three channels.
  layout.adapters[0].codes = {4, 19, NoSensorCode, 100, NoSensorCode, NoSensorCode, NoSensorCode, NoSensorCode};
  layout.adapters[0].mask = 0b10;  // sensor 1 excluded
  layout.adapters[1].number = 3;
  layout.adapters[1].codes[7] = 130;
  const auto channels = GraphChannelsOf(layout);
  ASSERT_EQ(channels.size(), 3u);
  EXPECT_EQ(channels[1].sensor, 3);
  EXPECT_EQ(channels[1].type, 100);  // counted though the table shows no column for it
  EXPECT_EQ(channels[2].adapter, 3);
  EXPECT_EQ(channels[2].sensor, 7);
}

TEST(GraphWindowSettings, LastSetFallsBackOnBadValuesAndTheDialogPlaceIsKept) {
  TempDir dir;
  IniFile settings(dir.file("Dalvo25.ini"));
  // Valid sets are 1 to 40. Numbers outside that range, words and an empty text lead back to set
  // 1.
  const std::pair<const char*, int> lastSets[] = {{"55", 1}, {"0", 1}, {"40", 40}, {"7", 7}, {"abc", 1}, {"", 1}};
  for (const auto& [text, set] : lastSets) {
    settings.writeString("FormGraphU", "LastGrSet", QString::fromLatin1(text));
    EXPECT_EQ(ReadLastGraphSet(settings), set) << text;
  }
  EXPECT_EQ(ReadSetupPosition(settings), QPoint(50, 50));
  WriteSetupPosition(settings, {120, -4});
  // A negative coordinate is stored and read as it is; bringing the place back onto the screen is
  // left to ConfigDialogPosition.
  EXPECT_EQ(ReadSetupPosition(settings), QPoint(120, -4));

  // A left edge beyond the screen moves back by the graph window's width (500), not the dialog's.
  const QSize screen(1280, 1024), dialog(600, 400);
  const int window = 500;
  EXPECT_EQ(ConfigDialogPosition({50, 50}, dialog, window, screen), QPoint(50, 50));
  // The left edge 1300 is beyond 1280 and becomes 1280 - 500 = 780. The bottom uses the dialog's
  // own height: 1024 - 400 = 624.
  EXPECT_EQ(ConfigDialogPosition({1300, 1100}, dialog, window, screen), QPoint(780, 624));
  EXPECT_EQ(ConfigDialogPosition({-20, -5}, dialog, window, screen), QPoint(0, 0));
  // With a window wider than the screen 1280 - 1400 would be -120, so the result is held at 0; the
  // top edge 10 fits and stays.
  EXPECT_EQ(ConfigDialogPosition({1300, 10}, dialog, 1400, screen), QPoint(0, 10));
}
