// The stored-process check: one pass over the sample file feeds every limited column's walk;
// the lines are then laid out in column order under the line limit.
#include "alarms/StoredProcessCheck.h"

#include <QDir>
#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "alarms/AlarmLines.h"
#include "alarms/LimitsFile.h"
#include "model/Measurement.h"
#include "store/ProcessFile.h"
#include "store/RowStream.h"
#include "store/ShortSampleFile.h"

namespace dalvo {

namespace {

constexpr MessagePair kNoData{"Нет данных для проверки", "There is no data to check"};
constexpr MessagePair kUnreadable{"Не удается прочитать файл данных ", "Can't read data file "};
constexpr MessagePair kStopLine{" предупреждений! Проверка прекращена!", " warnings! Checking stopped!"};
constexpr MessagePair kFound{"Обнаружено превышение показаний датчика(ов)!",
                             "An Excess of the Sensor(s) reading is detected!"};
constexpr MessagePair kNoLimitsBox{"Не заданы граничные значения для проверки\n(см. меню ",
                                   "Do not set limit Values for Checking\n(Menu "};
constexpr MessagePair kParametersMenu{"Параметры", "Parameters"};
constexpr MessagePair kBoundsDialog{"Настройка границ и предупреждений", "Setting Boundaries and Alarm"};
constexpr MessagePair kNoLimits{"Не заданы граничные значения для проверки", "Do not set limit Values for Checking"};
constexpr MessagePair kNothingFound{"Нет значений, превышающих граничные", "No Values exceeding the Boundary"};

// Every column keeps at most this many stretches: more can never be shown.
constexpr std::size_t kStretchCap = kStoredCheckLineLimit + 1;

struct Stretch {
  AlarmKind kind;
  int first;
  int end;  // the sample that ended it, or the row count when it ran to the last sample
};

// Every special word (a NaN, an infinity, +-1e38 with an error code) has a magnitude above this
// float, so a range inside it holds values only.
const float kBelowSpecials = std::bit_cast<float>(0x7E9675FFu);

// The walk of one column: at most one stretch open at a time.
class ColumnWalk {
 public:
  ColumnWalk(const StoredChannel& channel, const ColumnLimits& limits, bool errorLines)
      : channel_(channel),
        limits_(limits),
        errorLines_(errorLines),
        above_(std::max(limits.lower.value_or(-kBelowSpecials), -kBelowSpecials)),
        below_(std::min(limits.upper.value_or(kBelowSpecials), kBelowSpecials)) {}

  const StoredChannel& channel() const { return channel_; }
  const std::vector<Stretch>& stretches() const { return stretches_; }
  bool full() const { return stretches_.size() >= kStretchCap; }

  // Feeds the column's words of `block`, whose first row is sample `first`, until the block ends
  // or the column is full. Most words of a process are values strictly inside the limits while
  // no stretch is open: a tight scan passes them with one test each.
  void feed(const RowBlock& block, int first) {
    const std::uint32_t* word = block.words + channel_.column;
    const std::size_t stride = std::size_t(block.valuesPerRow);
    const float above = above_, below = below_;
    for (int r = 0; r < block.rows; ++r) {
      if (!open_) {
        while (r < block.rows) {
          const float v = WordToFloat(word[std::size_t(r) * stride]);
          if (!(v > above && v < below)) break;
          ++r;
        }
        if (r == block.rows) return;
      }
      if (feed(first + r, Sample::of(word[std::size_t(r) * stride])) && full()) return;
    }
  }

  // Returns true when a stretch was closed at this sample.
  bool feed(int sample, Sample value) {
    bool closed = false;
    if (open_) {
      if (continues(*open_, value)) return false;
      close(sample);
      closed = true;
      if (full()) return true;
    }
    open_ = starts(value);
    first_ = sample;
    return closed;
  }

  bool finish(int rows) {
    if (!open_) return false;
    close(rows);
    return true;
  }

 private:
  // A stored word the instrument never wrote ("no value") counts as a sensor error, as every
  // special pattern does.
  static bool special(Sample s) { return s.kind != SampleKind::Value; }

  std::optional<AlarmKind> starts(Sample s) const {
    if (special(s)) return errorLines_ ? std::optional(AlarmKind::SensorError) : std::nullopt;
    if (limits_.lower && s.value <= *limits_.lower) return AlarmKind::BelowLimit;
    if (limits_.upper && s.value >= *limits_.upper) return AlarmKind::AboveLimit;
    return std::nullopt;
  }

  bool continues(AlarmKind kind, Sample s) const {
    switch (kind) {
      case AlarmKind::SensorError: return special(s);
      case AlarmKind::BelowLimit: return !special(s) && s.value <= *limits_.lower;
      case AlarmKind::AboveLimit: return !special(s) && s.value >= *limits_.upper;
      case AlarmKind::WholeSampleError: break;
    }
    return false;
  }

  void close(int end) {
    stretches_.push_back({*open_, first_, end});
    open_.reset();
  }

  StoredChannel channel_;
  ColumnLimits limits_;
  bool errorLines_;
  // A word strictly between the two is a value inside both limits; the rest take the full test.
  float above_;
  float below_;
  std::vector<Stretch> stretches_;
  std::optional<AlarmKind> open_;
  int first_ = 0;
};

// Columns from this index on cannot get a line in: the ones before already hold more than the
// limit.
std::size_t relevantColumns(const std::vector<ColumnWalk>& walks) {
  std::size_t total = 0;
  for (std::size_t c = 0; c < walks.size(); ++c) {
    total += walks[c].stretches().size();
    if (total > std::size_t(kStoredCheckLineLimit)) return c + 1;
  }
  return walks.size();
}

// Walks the rows the stream delivers, block by block and within a block column by column (a
// column's stretches depend on its own values only); returns the rows walked (fewer than asked
// when the file could not be read to the end, or when every column that can still show a line is
// full).
// The samples walked; nothing when `progress` stopped the walk.
std::optional<int> walkSamples(RowStream& rows, std::vector<ColumnWalk>& walks, const StoredCheckProgress& progress) {
  std::size_t relevant = walks.size();
  RowBlock block;
  int sample = 0;
  while (rows.next(block)) {
    if (progress && !progress(sample, rows.end())) return std::nullopt;
    bool anyFed = false;
    for (std::size_t c = 0; c < relevant; ++c) {
      ColumnWalk& walk = walks[c];
      if (walk.full()) continue;
      anyFed = true;
      walk.feed(block, sample);
    }
    if (!anyFed) return sample;
    sample += block.rows;
    relevant = relevantColumns(walks);
  }
  for (std::size_t c = 0; c < relevant; ++c)
    if (!walks[c].full()) walks[c].finish(sample);
  return sample;
}

QStringList layOutLines(const std::vector<ColumnWalk>& walks, const ProcessFile& process, const TextContext& text) {
  QStringList lines;
  auto time = [&](int sample) { return process.sampleTime(sample); };
  for (const ColumnWalk& walk : walks) {
    for (const Stretch& s : walk.stretches()) {
      if (lines.size() > kStoredCheckLineLimit) break;
      const StoredChannel& ch = walk.channel();
      lines << (s.end > s.first + 1 ? SensorAlarmLine(s.kind, ch.adapter, ch.sensor, time(s.first), time(s.end), text)
                                    : SensorAlarmLine(s.kind, ch.adapter, ch.sensor, time(s.first), text));
    }
    if (lines.size() > kStoredCheckLineLimit) {
      lines << QStringLiteral("> ") + QString::number(kStoredCheckLineLimit) + text.text(kStopLine);
      break;
    }
  }
  return lines;
}

}  // namespace

StoredCheckResult CheckStoredProcess(const QString& iniPath, const LimitsFile& limits, bool errorLines,
                                     const TextContext& text, const StoredCheckProgress& progress) {
  StoredCheckResult result;
  if (iniPath.isEmpty()) return result;
  const ProcessFile process = ProcessFile::read(iniPath);
  if (process.storedPoint() <= 0) return result;
  result.samplesExpected = int(process.storedPoint());
  result.sampleFile = process.samplesPath();
  if (!process.samplesReadable()) {
    result.outcome = StoredCheckOutcome::SampleFileUnreadable;
    return result;
  }
  std::vector<ColumnWalk> walks;
  const IniFile::ReadBatch oneLookAtTheLimits(limits.file());
  for (const StoredChannel& channel : process.displayableChannels()) {
    const ColumnLimits bounds = limits.limitsOf(ColumnKey(channel.adapter, channel.sensor));
    if (bounds.any()) walks.emplace_back(channel, bounds, errorLines);
  }
  if (walks.empty()) {
    result.outcome = StoredCheckOutcome::NoLimits;
    return result;
  }
  RowStream rows(process);
  const std::optional<int> walkedAll = walkSamples(rows, walks, progress);
  if (!walkedAll) {
    result.outcome = StoredCheckOutcome::Cancelled;
    return result;
  }
  const int walked = *walkedAll;
  if (rows.failed() && walked == 0) {
    result.outcome = StoredCheckOutcome::SampleFileUnreadable;
    return result;
  }
  result.samplesChecked = rows.failed() ? walked : int(process.pointCount());
  result.lines = layOutLines(walks, process, text);
  result.outcome = result.lines.isEmpty() ? StoredCheckOutcome::NothingFound : StoredCheckOutcome::Found;
  return result;
}

QString StoredCheckMessage(const StoredCheckResult& result, int lang) {
  switch (result.outcome) {
    case StoredCheckOutcome::NoData: return kNoData.text(lang);
    case StoredCheckOutcome::SampleFileUnreadable: return kUnreadable.text(lang) + result.sampleFile;
    case StoredCheckOutcome::NoLimits:
      return kNoLimitsBox.text(lang) + kParametersMenu.text(lang) + QStringLiteral(" -> ") + kBoundsDialog.text(lang) +
             QLatin1Char(')');
    case StoredCheckOutcome::NothingFound: return kNothingFound.text(lang);
    case StoredCheckOutcome::Found:
    case StoredCheckOutcome::Cancelled: break;
  }
  return {};
}

QString StoredCheckStatus(const StoredCheckResult& result, int lang) {
  switch (result.outcome) {
    case StoredCheckOutcome::NoLimits: return kNoLimits.text(lang);
    case StoredCheckOutcome::NothingFound: return kNothingFound.text(lang);
    case StoredCheckOutcome::Found: return kFound.text(lang);
    case StoredCheckOutcome::NoData:
    case StoredCheckOutcome::SampleFileUnreadable:
    case StoredCheckOutcome::Cancelled: break;
  }
  return {};
}

QString StoredCheckShortFileNote(const StoredCheckResult& result, int lang) {
  const bool walked = result.outcome == StoredCheckOutcome::Found || result.outcome == StoredCheckOutcome::NothingFound;
  if (!walked || result.samplesChecked >= result.samplesExpected) return {};
  return kShortSampleFile.text(lang).arg(QString::number(result.samplesChecked), QString::number(result.samplesExpected),
                                        QDir::toNativeSeparators(result.sampleFile));
}

}  // namespace dalvo
