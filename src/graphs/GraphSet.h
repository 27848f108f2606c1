// Graph sets: the 40 numbered files Config/GrSet1 .. GrSet40 that say which channels a
// multi-column graph plots, on which axis, in which colour and point style, under which name.
// The window reads a set; the configuration dialog edits and writes it.
#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "graphs/GraphChannels.h"
#include "graphs/PointStyleText.h"
#include "graphs/WindowsColor.h"

namespace dalvo {

class IniFile;
class ProgramPaths;

inline constexpr int kGraphSetCount = 40;

// One channel of a set as the dialog shows it: every value resolved (defaults filled in).
struct ChannelSetting {
  bool plotted = true;
  bool rightAxis = false;
  WindowsColor color = 0;
  PointStyle style = PointStyle::Rectangle;
  QString name;  // the series title
  bool colorStored = true;  // false: the set has no colour for it, `color` is its DefaultColor
};

// A series the window draws: its channel (index into the channel table) and its looks.
struct SeriesSetup {
  int channel = 0;
  bool rightAxis = false;
  std::optional<WindowsColor> color;  // none: the chart's next free colour
  chart::PointMarks marks;
  QString title;
};

class GraphSetFile {
 public:
  // Set `number` (1..40) of the program folder; the file need not exist.
  GraphSetFile(const ProgramPaths& paths, int number);
  ~GraphSetFile();

  int number() const { return number_; }
  QString path() const;
  QString section() const;

  // Empty when the file or the key is missing.
  QString title() const;
  // A set is configured once its first channel has a value; until then it shows every channel.
  bool isConfigured() const;

  // Which channel's style a channel without one follows: the window's series follow the
  // previous plotted channel, the dialog's rows the row above, plotted or not.
  enum class StyleRun { PlottedChannels, EveryRow };
  // The settings of `channels` as the file gives them, defaults for what it leaves out: plotted,
  // left axis, DefaultColor of the channel, the style after the previous one's as `run` says
  // (circle first), the long default name.
  std::vector<ChannelSetting> channelSettings(const std::vector<GraphChannel>& channels, const TextContext& text,
                                              StyleRun run) const;

  bool writeTitle(const QString& title);
  // Writes every channel's keys in one write; a name equal to the channel's long default name
  // is left out (its key deleted), so renaming the sensor later renames the series too.
  bool writeChannels(const std::vector<ChannelSetting>& settings, const std::vector<GraphChannel>& channels,
                     const TextContext& text);

 private:
  int number_;
  std::unique_ptr<IniFile> ini_;
};

// The series of a set: the plotted channels of a configured set (one without a stored colour
// takes the chart's next free colour); every channel of an unconfigured one, as diamonds in
// default colours under their long default names.
std::vector<SeriesSetup> SeriesOfSet(const GraphSetFile& set, const std::vector<GraphChannel>& channels,
                                    const TextContext& text);

// The set list of the window: each set's title, or "Graphic Set №" + n when it has none.
QStringList GraphSetListTitles(const ProgramPaths& paths, int lang);
// The window's caption for a set: its title, or "Graphic set №" + n.
QString GraphSetCaption(const QString& title, int number, int lang);

}  // namespace dalvo
