// One stored process read once into a value: its paths, start, period, stop state, channel
// layout, the channels in row order and how many samples the pair really holds.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "model/Measurement.h"
#include "model/ProcessLayout.h"

namespace dalvo {

class IniFile;

enum class StopState { None = 0, Recording = 1, Stopped = 2 };

// One value of every sample row: which sensor of which adapter it comes from, its type and
// where it sits in the row. Counted sensors of types that are not shown still take their place.
struct StoredChannel {
  std::uint8_t adapter = 0;  // the stored adapter byte
  int sensor = 0;            // 0..7
  SensorTypeCode type = 0;
  int column = 0;            // position of the value within a sample row

  bool displayable() const { return IsDisplayableType(type); }
  bool operator==(const StoredChannel&) const = default;
};

class ProcessFile {
 public:
  // Reads the parameter file `iniPath` and measures its sample file. A missing or unreadable
  // parameter file reads as an empty process (no channels, no samples, start 1.1.2000).
  static ProcessFile read(const QString& iniPath);

  const QString& paramsPath() const { return paramsPath_; }
  const QString& samplesPath() const { return samplesPath_; }
  // YYMMDD_hhmm for a stored pair; otherwise the file's name without its extension.
  const QString& baseName() const { return baseName_; }
  bool paramsExist() const { return paramsExist_; }

  // Start in days since 30.12.1899; impossible or missing dates read as 1.1.2000.
  double start() const { return start_; }
  // Period in days; 0 when missing or unreadable.
  double period() const { return period_; }
  StopState stopState() const { return stopState_; }
  // Time of sample k, as every table and graph of the process places it.
  double sampleTime(qint64 k) const { return start_ + double(k) * period_; }

  const ProcessLayout& layout() const { return layout_; }
  // Every value of a sample row, in row order.
  const std::vector<StoredChannel>& channels() const { return channels_; }
  // The channels that are shown, in row order.
  std::vector<StoredChannel> displayableChannels() const;
  int valuesPerRow() const { return int(channels_.size()); }
  qint64 rowBytes() const { return qint64(valuesPerRow()) * 4; }

  // Point as stored (never negative).
  qint64 storedPoint() const { return storedPoint_; }
  // Whole rows the sample file held when it was measured; -1 when it cannot be opened.
  qint64 rowsOnDisk() const { return rowsOnDisk_; }
  bool samplesReadable() const { return rowsOnDisk_ >= 0; }
  // The samples a reader may use: Point, but never more than the sample file holds (none when a
  // row holds no values, so a damaged Point can never make a reader walk rows that are not there).
  qint64 pointCount() const;
  // Point claims more samples than a readable sample file holds.
  bool sampleFileShort() const { return samplesReadable() && storedPoint_ > pointCount(); }

  // The comment with its line breaks (CR LF) restored.
  const QString& comment() const { return comment_; }

  // Reads Point again and measures the sample file again (a recording process grows).
  void refreshPoint();

 private:
  void measureSamples();

  QString paramsPath_, samplesPath_, baseName_;
  bool paramsExist_ = false;
  double start_ = 0;
  double period_ = 0;
  StopState stopState_ = StopState::None;
  ProcessLayout layout_;
  std::vector<StoredChannel> channels_;
  qint64 storedPoint_ = 0;
  qint64 rowsOnDisk_ = -1;
  QString comment_;
};

// Parses one "Adapter.." value (mask, one separator, type codes) into a slot; the number is
// left to the caller.
void ParseAdapterValue(const QString& value, AdapterSlot& slot);
// The adapter slots of a parameter file, with Point.
ProcessLayout ReadProcessLayout(const IniFile& ini);
// Every counted channel of a layout in row order.
std::vector<StoredChannel> ChannelsOf(const ProcessLayout& layout);

QString EncodeComment(const QString& text);
QString DecodeComment(const QString& stored);
bool WriteComment(const QString& iniPath, const QString& text);

// Data/<base>.bin beside Data/<base>.ini.
QString SampleFilePath(const QString& iniPath);

}  // namespace dalvo
