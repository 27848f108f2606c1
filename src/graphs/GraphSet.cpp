// Reading and writing graph set files. Keys are read with the lengths older versions read them
// with, so an over-long hand-edited value is cut where it always was.
#include "graphs/GraphSet.h"

#include <algorithm>

#include "model/Language.h"
#include "model/ProgramPaths.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

constexpr int kTitleLength = 254;
constexpr int kFlagLength = 9;
constexpr int kColorLength = 19;
constexpr int kNameLength = 254;

constexpr MessagePair kListEntry{"Набор графиков №", "Graphic Set №"};
constexpr MessagePair kCaption{"Набор графиков №", "Graphic set №"};

// Channels count from 0 in the code and from 1 in the file: channel 0 with suffix "Axis" gives
// "G1Axis", and an empty suffix gives "G1", the key for whether it is plotted.
QString channelKey(int channel, const char* suffix) {
  return QLatin1Char('G') + QString::number(channel + 1) + QLatin1String(suffix);
}

QString sectionOf(int number) { return QStringLiteral("GrSet") + QString::number(number); }

}  // namespace

GraphSetFile::GraphSetFile(const ProgramPaths& paths, int number)
    : number_(number), ini_(std::make_unique<IniFile>(paths.graphSetFile(number))) {}

// Defined here, where IniFile is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
GraphSetFile::~GraphSetFile() = default;

QString GraphSetFile::path() const { return ini_->path(); }

QString GraphSetFile::section() const { return sectionOf(number_); }

QString GraphSetFile::title() const { return ini_->readString(section(), QStringLiteral("Title"), {}, kTitleLength); }

// Any text counts, "No" included, so a set whose first channel is switched off is still
// configured.
bool GraphSetFile::isConfigured() const { return !ini_->readString(section(), QStringLiteral("G1")).isEmpty(); }

std::vector<ChannelSetting> GraphSetFile::channelSettings(const std::vector<GraphChannel>& channels,
                                                          const TextContext& text, StyleRun run) const {
  const QString s = section();
  std::vector<ChannelSetting> out;
  out.reserve(channels.size());
  PointStyle previous = PointStyle::Rectangle;
  for (int c = 0; c < int(channels.size()); ++c) {
    ChannelSetting setting;
    // Only a leading capital N switches a channel off; a missing key reads as empty and leaves it
    // plotted.
    setting.plotted = !ini_->readString(s, channelKey(c, ""), {}, kFlagLength).startsWith(QLatin1Char('N'));
    setting.rightAxis = ini_->readString(s, channelKey(c, "Axis"), {}, kFlagLength).startsWith(QLatin1Char('R'));
    const QString color = ini_->readString(s, channelKey(c, "Color"), {}, kColorLength);
    // Recorded before parsing, because afterwards a default colour could not be told from a stored
    // one. SeriesOfSet relies on the difference.
    setting.colorStored = !color.isEmpty();
    setting.color = ParseWindowsColor(color, DefaultColor(c));
    setting.style = PointStyleFromText(ini_->readString(s, channelKey(c, "Style"), {}, kFlagLength), previous);
    // Decides what the next channel's style is resolved against. If channel 1 is plotted and
    // channel 2 is not, channel 3 follows channel 1 under PlottedChannels but channel 2 under
    // EveryRow.
    if (setting.plotted || run == StyleRun::EveryRow) previous = setting.style;
    setting.name = ini_->readString(s, channelKey(c, "Name"), {}, kNameLength);
    if (setting.name.isEmpty()) setting.name = LongDefaultName(channels[std::size_t(c)], text);
    out.push_back(std::move(setting));
  }
  return out;
}

bool GraphSetFile::writeTitle(const QString& title) { return ini_->writeString(section(), QStringLiteral("Title"), title); }

// Handles only as many channels as both lists have, pairing them by index, so both must be in the
// order of the channel table.
bool GraphSetFile::writeChannels(const std::vector<ChannelSetting>& settings, const std::vector<GraphChannel>& channels,
                                 const TextContext& text) {
  std::vector<IniFile::KeyChange> changes;
  const int count = int(std::min(settings.size(), channels.size()));
  changes.reserve(std::size_t(count) * 5);
  for (int c = 0; c < count; ++c) {
    const ChannelSetting& setting = settings[std::size_t(c)];
    changes.emplace_back(channelKey(c, ""), setting.plotted ? QStringLiteral("Yes") : QStringLiteral("No"));
    changes.emplace_back(channelKey(c, "Axis"), setting.rightAxis ? QStringLiteral("Right") : QStringLiteral("Left"));
    changes.emplace_back(channelKey(c, "Color"), QString::number(setting.color));
    changes.emplace_back(channelKey(c, "Style"), PointStyleName(setting.style));
    // The comparison uses the default name in the language of `text`. The deleted key reads back
    // as empty, and channelSettings then fills in the default name current at that time.
    if (setting.name == LongDefaultName(channels[std::size_t(c)], text))
      changes.emplace_back(channelKey(c, "Name"), std::nullopt);
    else
      changes.emplace_back(channelKey(c, "Name"), setting.name);
  }
  return ini_->writeKeys(section(), changes);
}

std::vector<SeriesSetup> SeriesOfSet(const GraphSetFile& set, const std::vector<GraphChannel>& channels,
                                    const TextContext& text) {
  const bool configured = set.isConfigured();
  const std::vector<ChannelSetting> settings = set.channelSettings(channels, text, GraphSetFile::StyleRun::PlottedChannels);
  std::vector<SeriesSetup> out;
  for (int c = 0; c < int(settings.size()); ++c) {
    const ChannelSetting& s = settings[std::size_t(c)];
    // In an unconfigured set the plotted flag is ignored, so every channel gets a series.
    if (configured && !s.plotted) continue;
    SeriesSetup series;
    // Keeps the index into the channel table, which differs from the position in the result once
    // channels are skipped: with channels 0 and 2 plotted, the second series has channel 2.
    series.channel = c;
    if (configured) {
      // Left empty without a stored colour, although `s.color` holds a default, so that the chart
      // chooses.
      if (s.colorStored) series.color = s.color;
      series.rightAxis = s.rightAxis;
      series.marks = PointMarksOf(s.style);
      series.title = s.name;
    } else {
      series.color = s.color;
      series.marks = PointMarksOf(PointStyle::Diamond);
      // Must follow the assignment of the marks, which would overwrite it.
      series.marks.outline = false;  // plain diamonds until the set is configured
      series.title = LongDefaultName(channels[std::size_t(c)], text);
    }
    out.push_back(std::move(series));
  }
  return out;
}

// Opens the set files in number order, so the title of set n is at index n - 1 and a list row
// converts to a set number by adding 1.
QStringList GraphSetListTitles(const ProgramPaths& paths, int lang) {
  QStringList titles;
  for (int n = 1; n <= kGraphSetCount; ++n) {
    const QString title = GraphSetFile(paths, n).title();
    titles << (title.isEmpty() ? kListEntry.text(lang) + QString::number(n) : title);
  }
  return titles;
}

QString GraphSetCaption(const QString& title, int number, int lang) {
  return title.isEmpty() ? kCaption.text(lang) + QString::number(number) : title;
}

}  // namespace dalvo
