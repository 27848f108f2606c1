// Cell texts of a process table. A counted code that has no column (not displayable) still takes
// its place in every row; each column reads its value from its true position.
#include "model/ProcessTable.h"

#include <algorithm>
#include <limits>

#include "model/DateTime.h"
#include "model/Language.h"
#include "model/Measurement.h"

namespace dalvo {

namespace {
const MessagePair kDate{"Дата", "Date"};
const MessagePair kTime{"Время", "Time"};
const MessagePair kDateUnit{"д.м.г", "d:m:y"};
const MessagePair kTimeUnit{"час:мин", "h:m"};
constexpr double kOneMinute = 0.0006944444444444444;
}  // namespace

std::vector<TableChannel> DisplayableChannels(const ProcessLayout& layout) {
  std::vector<TableChannel> out;
  int index = 0;
  for (const AdapterSlot& slot : layout.adapters) {
    if (slot.number == 0) break;
    for (int s = 0; s < SensorsPerAdapter; ++s) {
      if (!slot.isChannel(s)) continue;
      if (IsDisplayableType(slot.codes[s])) out.push_back({slot.number, s, slot.codes[s], index});
      ++index;
    }
  }
  return out;
}

ProcessTable::LoadResult ProcessTable::load(const QString& iniPath) {
  close();
  iniPath_ = iniPath;
  layout_ = ReadLayout(iniPath);
  start_ = ReadStart(iniPath);
  period_ = ReadPeriod(iniPath);
  valuesPerRow_ = CountChannels(layout_);
  channels_ = DisplayableChannels(layout_);
  samplesOpen_ = file_.open(SampleFilePath(iniPath), valuesPerRow_);
  point_ = boundedPoint(layout_.point);
  return samplesOpen_ ? LoadResult::Ok : LoadResult::SampleFileUnreadable;
}

int ProcessTable::refreshPoint() {
  if (!iniPath_.isEmpty()) {
    point_ = boundedPoint(ReadLayout(iniPath_).point);
  }
  return rowCount();
}

int ProcessTable::boundedPoint(qint64 point) const {
  // Point comes from a file that may be damaged or foreign: rows beyond the sample file are not
  // shown, and the row count with its caption rows stays an int.
  qint64 rows = std::max<qint64>(point, 0);
  if (valuesPerRow_ > 0) rows = std::min(rows, file_.rowsOnDisk());
  return int(std::min<qint64>(rows, std::numeric_limits<int>::max() - kCaptionRows));
}

void ProcessTable::close() {
  file_.close();
  samplesOpen_ = false;
  channels_.clear();
  point_ = 0;
  valuesPerRow_ = 0;
}

QString ProcessTable::fixedCaption(int row, int column) {
  if (row == 0) return (column == 0 ? kDate : kTime).text();
  return (column == 0 ? kDateUnit : kTimeUnit).text();
}

float ProcessTable::value(int sample, int column) {
  const int c = column - kFixedColumns;
  if (c < 0 || c >= int(channels_.size())) return WordToFloat(kNoValueBits);
  return file_.value(sample, channels_[std::size_t(c)].valueIndex);
}

QString ProcessTable::cell(int row, int column) {
  if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount()) return {};
  if (row < kCaptionRows) {
    if (column < kFixedColumns) return fixedCaption(row, column);
    const TableChannel& ch = channels_[std::size_t(column - kFixedColumns)];
    if (row == 0) return ColumnCaption(ch.adapter, ch.sensor);
    return QuantityName(ch.code) + QStringLiteral(", ") + UnitName(ch.code);
  }
  const int sample = row - kCaptionRows;
  if (column == 0) return formatDateTime("d.m.yyyy", sampleTime(sample));
  if (column == 1) return formatDateTime(period_ >= kOneMinute ? "hh:mm" : "hh:mm:ss", sampleTime(sample));
  const float v = value(sample, column);
  if (IsSpecialValue(v)) return QStringLiteral("...");
  return FormatValue(channels_[std::size_t(column - kFixedColumns)].code, v);
}

}  // namespace dalvo
