// Cell texts of a process table. A counted code that has no column (not displayable) still takes
// its place in every row; each column reads its value from its true position.
#include "store/ProcessTable.h"

#include <algorithm>
#include <limits>

#include "model/DateTime.h"
#include "model/Language.h"
#include "model/Measurement.h"

namespace dalvo {

namespace {
// Presents one stored process as a grid of texts computed when a cell is asked for. load() reads
// the process, picks the channels to show, prepares one format for each and opens the sample file;
// until that succeeds the table has captions but no sample rows. Channels and formats share one
// index, which is the table column less the fixed columns, so they must be rebuilt together. A
// channel's position in the stored row is a different number and is used only to fetch its value.
const MessagePair kDate{"Дата", "Date"};
const MessagePair kTime{"Время", "Time"};
const MessagePair kDateUnit{"д.м.г", "d:m:y"};
const MessagePair kTimeUnit{"час:мин", "h:m"};
// One minute in days, 1/1440, the unit period() is given in.
constexpr double kOneMinute = 0.0006944444444444444;
// A huge sample file must not overflow the row count of a view.
constexpr qint64 kMaxSamples = std::numeric_limits<int>::max() - ProcessTable::kCaptionRows;
}  // namespace

ProcessTable::LoadResult ProcessTable::load(const QString& iniPath) {
  close();
  iniPath_ = iniPath;
  process_ = ProcessFile::read(iniPath);
  channels_ = process_.displayableChannels();
  // Needs channels_ filled in; it makes one format for each of them.
  resolveFormats();
  samplesOpen_ = file_.open(process_);
  return samplesOpen_ ? LoadResult::Ok : LoadResult::SampleFileUnreadable;
}

int ProcessTable::refreshPoint() {
  // A replaced pair is another process for the table: its channels and its open sample file.
  if (!iniPath_.isEmpty() && process_.refreshPoint() == ProcessFile::Refreshed::Replaced) load(iniPath_);
  return rowCount();
}

// iniPath_ is left alone on purpose: refreshPoint() passes that very member by reference to
// load(), which calls close() first, so clearing it here would empty the path being loaded.
void ProcessTable::close() {
  file_.close();
  samplesOpen_ = false;
  channels_.clear();
  formats_.clear();
  process_ = ProcessFile();
}

void ProcessTable::setTextContext(const TextContext& text) {
  text_ = text;
  resolveFormats();
}

void ProcessTable::resolveFormats() {
  formats_.clear();
  for (const StoredChannel& channel : channels_) formats_.emplace_back(channel.type, text_.units);
}

// The cap leaves room for the caption rows, so rowCount() still fits an int.
int ProcessTable::samples() const { return samplesOpen_ ? int(std::min(process_.pointCount(), kMaxSamples)) : 0; }

QString ProcessTable::fixedCaption(int row, int column) const {
  if (row == 0) return text_.text(column == 0 ? kDate : kTime);
  return text_.text(column == 0 ? kDateUnit : kTimeUnit);
}

const StoredChannel* ProcessTable::channelOf(int column) const {
  const int c = column - kFixedColumns;
  return c >= 0 && c < int(channels_.size()) ? &channels_[std::size_t(c)] : nullptr;
}

float ProcessTable::value(int sample, int column) {
  const StoredChannel* channel = channelOf(column);
  // With three stored values of which the middle one is not displayable, table column 3 is the
  // second channel shown but reads row position 2.
  return channel ? file_.value(sample, channel->column) : WordToFloat(kNoValueBits);
}

QString ProcessTable::cell(int row, int column) {
  // This check covers the unchecked channel index further down.
  if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount()) return {};
  if (row < kCaptionRows) {
    if (column < kFixedColumns) return fixedCaption(row, column);
    const StoredChannel& ch = channels_[std::size_t(column - kFixedColumns)];
    if (row == 0) return ColumnCaption(ch.adapter, ch.sensor, text_);
    return QuantityAndUnit(ch.type, text_);
  }
  const int sample = row - kCaptionRows;
  if (column == 0) return formatDateTime("d.m.yyyy", sampleTime(sample));
  if (column == 1) return formatDateTime(timePattern(), sampleTime(sample));
  return valueText(column, value(sample, column));
}

QString ProcessTable::valueText(int column, float value) const {
  QByteArray text;
  appendValueText(column, value, text);
  return QString::fromUtf8(text);
}

void ProcessTable::appendValueText(int column, float value, QByteArray& out) const {
  const StoredChannel* channel = channelOf(column);
  if (!channel) return;
  if (IsSpecialValue(value)) out += "...";
  else formats_[std::size_t(column - kFixedColumns)].append(out, value);
}

// Exactly one minute still prints without seconds; a ten-second period (about 0.000116 days)
// prints them.
const char* ProcessTable::timePattern() const { return period() >= kOneMinute ? "hh:mm" : "hh:mm:ss"; }

int ProcessTable::columnOf(int adapterNumber, int sensor) const {
  const std::uint8_t adapter = AdapterNumberToCode(adapterNumber);
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].adapter == adapter && channels_[i].sensor == sensor) return kFixedColumns + int(i);
  // 0 can mean "not found" because data columns start at 2.
  return 0;
}

}  // namespace dalvo
