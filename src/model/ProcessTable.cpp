// Cell texts of a process table. A counted code that has no column (not displayable) still takes
// its place in every row; each column reads its value from its true position.
#include "model/ProcessTable.h"

#include "model/DateTime.h"
#include "model/Language.h"
#include "model/Measurement.h"

namespace dalvo {

namespace {
const MessagePair kDate{"Дата", "Date"};
const MessagePair kTime{"Время", "Time"};
const MessagePair kDateUnit{"д.м.г", "d:m:y"};
const MessagePair kTimeUnit{"час:мин", "h:m"};
// One minute as a fraction of a day (1/1440), the unit period_ is held in.
constexpr double kOneMinute = 0.0006944444444444444;
}  // namespace

std::vector<TableChannel> DisplayableChannels(const ProcessLayout& layout) {
  std::vector<TableChannel> out;
  int index = 0;
  for (const AdapterSlot& slot : layout.adapters) {
    if (slot.number == 0) break;
    for (int s = 0; s < SensorsPerAdapter; ++s) {
      if (!slot.isChannel(s)) continue;
      // The index advances for each channel, shown or not. If sensors 0, 1 and 2 are channels and
      // 1 is not displayable, the columns get the indices 0 and 2. An excluded sensor has no place
      // in the row and does not advance it.
      if (IsDisplayableType(slot.codes[s])) out.push_back({slot.number, s, slot.codes[s], index});
      ++index;
    }
  }
  return out;
}

// The row width and the columns must come from the same layout, or values would be read from the
// wrong positions. When the sample file cannot be opened, the layout, start and period stay loaded
// and sample values read as no-value.
ProcessTable::LoadResult ProcessTable::load(const QString& iniPath) {
  close();
  iniPath_ = iniPath;
  layout_ = ReadLayout(iniPath);
  start_ = ReadStart(iniPath);
  period_ = ReadPeriod(iniPath);
  valuesPerRow_ = CountChannels(layout_);
  channels_ = DisplayableChannels(layout_);
  point_ = layout_.point > 0 ? layout_.point : 0;
  samplesOpen_ = file_.open(SampleFilePath(iniPath), valuesPerRow_);
  return samplesOpen_ ? LoadResult::Ok : LoadResult::SampleFileUnreadable;
}

int ProcessTable::refreshPoint() {
  if (!iniPath_.isEmpty()) {
    // Only the sample count is taken over, so a growing process gets more rows while its columns
    // and row width stay as load() set them.
    const int p = ReadLayout(iniPath_).point;
    point_ = p > 0 ? p : 0;
  }
  return rowCount();
}

void ProcessTable::close() {
  file_.close();
  samplesOpen_ = false;
  channels_.clear();
  point_ = 0;
  valuesPerRow_ = 0;
}

QString ProcessTable::fixedCaption(int row, int column) const {
  if (row == 0) return text_.text(column == 0 ? kDate : kTime);
  return text_.text(column == 0 ? kDateUnit : kTimeUnit);
}

float ProcessTable::value(int sample, int column) {
  const int c = column - kFixedColumns;
  if (c < 0 || c >= int(channels_.size())) return WordToFloat(kNoValueBits);
  // The position in the file is valueIndex, not the column number, since hidden channels may lie
  // in between.
  return file_.value(sample, channels_[std::size_t(c)].valueIndex);
}

QString ProcessTable::cell(int row, int column) {
  if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount()) return {};
  if (row < kCaptionRows) {
    if (column < kFixedColumns) return fixedCaption(row, column);
    const TableChannel& ch = channels_[std::size_t(column - kFixedColumns)];
    if (row == 0) return ColumnCaption(ch.adapter, ch.sensor, text_);
    return QuantityName(ch.code, text_) + QStringLiteral(", ") + UnitName(ch.code, text_);
  }
  const int sample = row - kCaptionRows;
  if (column == 0) return formatDateTime("d.m.yyyy", sampleTime(sample));
  // With a period below one minute, neighbouring rows would often show the same hh:mm, so seconds
  // are added.
  if (column == 1) return formatDateTime(period_ >= kOneMinute ? "hh:mm" : "hh:mm:ss", sampleTime(sample));
  const float v = value(sample, column);
  // Error and no-value patterns are caught here, before FormatValue could treat them as
  // measurements.
  if (IsSpecialValue(v)) return QStringLiteral("...");
  return FormatValue(channels_[std::size_t(column - kFixedColumns)].code, v, text_.units);
}

}  // namespace dalvo
