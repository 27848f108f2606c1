// The table of one stored process as the program shows it: two caption rows, then one row per
// sample with date, time and one column per displayable channel. Cell texts are computed on
// demand from the sample file, so a cell costs the same in a process of any size.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "model/ProcessLayout.h"
#include "model/ProcessStore.h"
#include "model/TextContext.h"

namespace dalvo {

struct TableChannel {
  std::uint8_t adapter = 0;  // stored adapter byte
  int sensor = 0;            // 0..7
  std::uint8_t code = 0;     // sensor type code
  int valueIndex = 0;        // position of the value within a sample row
};

class ProcessTable {
 public:
  static constexpr int kCaptionRows = 2;
  static constexpr int kFixedColumns = 2;

  enum class LoadResult { Ok, SampleFileUnreadable };

  ProcessTable() = default;
  explicit ProcessTable(TextContext text) : text_(std::move(text)) {}

  // The language, units and names cells are written in.
  const TextContext& textContext() const { return text_; }
  void setTextContext(const TextContext& text) { text_ = text; }

  // Reads the parameter file (layout, start, period, Point) and opens the sample file.
  // SampleFileUnreadable leaves the columns set and no sample rows.
  LoadResult load(const QString& iniPath);
  // Re-reads Point (the acquisition may have appended) and returns the new row count.
  int refreshPoint();
  void close();

  const QString& iniPath() const { return iniPath_; }
  const ProcessLayout& layout() const { return layout_; }
  const std::vector<TableChannel>& channels() const { return channels_; }
  int valuesPerRow() const { return valuesPerRow_; }
  double start() const { return start_; }
  double period() const { return period_; }
  int samples() const { return samplesOpen_ ? point_ : 0; }

  int rowCount() const { return kCaptionRows + samples(); }
  int columnCount() const { return kFixedColumns + int(channels_.size()); }

  // Text of any cell in the table's language and units. Row 0 captions, row 1 units, then
  // samples; a special value prints "...".
  QString cell(int row, int column);
  // Date-time of sample k: start + k * period.
  double sampleTime(int sample) const { return start_ + double(sample) * period_; }
  // The stored value of a data cell (column >= 2); NaN-free special patterns stay as stored.
  float value(int sample, int column);

  QString fixedCaption(int row, int column) const;

 private:
  TextContext text_;
  QString iniPath_;
  ProcessLayout layout_;
  std::vector<TableChannel> channels_;
  int valuesPerRow_ = 0;
  int point_ = 0;
  double start_ = 0;
  double period_ = 0;
  bool samplesOpen_ = false;
  SampleFile file_;
};

// The displayable channels of a layout in channel order, each with its position in the row.
std::vector<TableChannel> DisplayableChannels(const ProcessLayout& layout);

}  // namespace dalvo
