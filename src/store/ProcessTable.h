// The table of one stored process as the program shows it: two caption rows, then one row per
// sample with date, time and one column per displayable channel. A presentation of ProcessFile
// and SampleFile: cell texts are computed on demand, so a cell costs the same in a process of
// any size, in the language, units and names of the table's text context.
#pragma once
#include <QString>
#include <vector>

#include "model/TextContext.h"
#include "model/ValueTextFormat.h"
#include "store/ProcessFile.h"
#include "store/SampleFile.h"

namespace dalvo {

class ProcessTable {
 public:
  static constexpr int kCaptionRows = 2;
  static constexpr int kFixedColumns = 2;

  enum class LoadResult { Ok, SampleFileUnreadable };

  ProcessTable() = default;
  explicit ProcessTable(TextContext text) : text_(std::move(text)) {}

  // The language, units and names cells are written in.
  const TextContext& textContext() const { return text_; }
  void setTextContext(const TextContext& text);

  // Reads the process and opens its sample file. SampleFileUnreadable leaves the columns set
  // and no sample rows.
  LoadResult load(const QString& iniPath);
  // Re-reads Point (the acquisition may have appended) and returns the new row count.
  int refreshPoint();
  void close();

  const QString& iniPath() const { return iniPath_; }
  const ProcessFile& process() const { return process_; }
  // The displayable channels, one per data column, each with its true position in the row.
  const std::vector<StoredChannel>& channels() const { return channels_; }
  // The channel shown in data column `column` (>= 2); nullptr for any other column.
  const StoredChannel* channelOf(int column) const;
  int valuesPerRow() const { return process_.valuesPerRow(); }
  double start() const { return process_.start(); }
  double period() const { return process_.period(); }
  // One row per sample the sample file holds, never more than Point says (ProcessFile::pointCount).
  int samples() const;

  int rowCount() const { return kCaptionRows + samples(); }
  int columnCount() const { return kFixedColumns + int(channels_.size()); }

  // Text of any cell. Row 0 captions, row 1 units, then samples; a special value prints "...".
  QString cell(int row, int column);
  // Date-time of sample k: start + k * period.
  double sampleTime(int sample) const { return process_.sampleTime(sample); }
  // The stored value of a data cell (column >= 2); NaN-free special patterns stay as stored.
  float value(int sample, int column);
  // The text of data column `column` (>= 2) for a stored value, as cell() writes it; for readers
  // that fetch the rows themselves (RowStream).
  QString valueText(int column, float value) const;
  // The same text appended to `out` as UTF-8.
  void appendValueText(int column, float value, QByteArray& out) const;
  // The pattern of the time column (formatDateTime): seconds when samples come faster than a
  // minute.
  const char* timePattern() const;

  QString fixedCaption(int row, int column) const;

  // The data column of sensor `sensor` (0..7) of decimal adapter `adapterNumber` (the column whose
  // caption is that sensor's); 0 when the process has no such displayable channel.
  int columnOf(int adapterNumber, int sensor) const;

 private:
  void resolveFormats();

  TextContext text_;
  QString iniPath_;
  ProcessFile process_;
  std::vector<StoredChannel> channels_;
  std::vector<ValueTextFormat> formats_;  // one per channel, in the text context's units
  bool samplesOpen_ = false;
  SampleFile file_;
};

}  // namespace dalvo
