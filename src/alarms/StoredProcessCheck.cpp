// The stored-process check: one pass over the sample file feeds every limited column's walk;
// the lines are then laid out in column order under the line limit.
#include "alarms/StoredProcessCheck.h"

#include <QDir>
#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

  // While no stretch is open, a word strictly between these two is a value inside both limits
  // and changes nothing: most words of a process pass this one test.
  bool watching() const { return !open_; }
  float above() const { return above_; }
  float below() const { return below_; }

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

// What each row's word of a limited column is tested against first, one array each: a word
// strictly between `above` and `below` changes nothing. While a column has a stretch open, or
// is full, nothing passes (above +inf, below -inf) and every word goes to its walk.
struct Gates {
  std::vector<std::size_t> walks;
  std::vector<int> columns;
  std::vector<float> above;
  std::vector<float> below;

  void open(const std::vector<ColumnWalk>& all, std::size_t relevant) {
    walks.clear();
    columns.clear();
    above.clear();
    below.clear();
    for (std::size_t c = 0; c < relevant; ++c)
      if (!all[c].full()) {
        walks.push_back(c);
        columns.push_back(all[c].channel().column);
        above.push_back(0);
        below.push_back(0);
        follow(walks.size() - 1, all[c]);
      }
    runs.clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0 && columns[i] == columns[i - 1] + 1) ++runs.back().length;
      else runs.push_back({i, 1});
    }
  }
  void follow(std::size_t i, const ColumnWalk& w) {
    const bool watching = w.watching() && !w.full();
    above[i] = watching ? w.above() : std::numeric_limits<float>::infinity();
    below[i] = watching ? w.below() : -std::numeric_limits<float>::infinity();
  }
  // True when every word of the row passes; without a branch on the words. Within a run of
  // columns that follow each other in the row (limits are set for runs of sensors) four words
  // are tested at a time.
  bool allPass(const std::uint32_t* row) const {
    bool out = false;
    for (const Run& run : runs) {
      std::size_t i = run.gate;
      const std::size_t end = run.gate + run.length;
#ifdef __SSE2__
      const float* v = reinterpret_cast<const float*>(row + columns[i]) - i;
      __m128 any = _mm_setzero_ps();
      for (; i + 4 <= end; i += 4) {
        const __m128 x = _mm_loadu_ps(v + i);
        // NaN compares false both ways, so it fails the test as it should.
        any = _mm_or_ps(any, _mm_or_ps(_mm_cmpnlt_ps(_mm_loadu_ps(above.data() + i), x),
                                       _mm_cmpnlt_ps(x, _mm_loadu_ps(below.data() + i))));
      }
      out |= _mm_movemask_ps(any) != 0;
#endif
      for (; i < end; ++i) {
        const float x = WordToFloat(row[columns[i]]);
        out |= !(x > above[i]) | !(x < below[i]);
      }
    }
    return !out;
  }

  // Gates [gate, gate + length) test columns that follow each other in the row.
  struct Run {
    std::size_t gate;
    std::size_t length;
  };
  std::vector<Run> runs;
};

// Walks the rows the stream delivers, row by row: a row's words of the limited columns are
// tested together (a column's stretches depend on its own values only, so the order across
// columns is free), and only a row with a word outside its column's limits, or of a column with
// a stretch open, goes to the walks word by word. Returns the rows walked (fewer than asked when
// the file could not be read to the end, or when every column that can still show a line is
// full), or nothing when `progress` stopped the walk.
std::optional<int> walkSamples(RowStream& rows, std::vector<ColumnWalk>& walks, const StoredCheckProgress& progress) {
  std::size_t relevant = walks.size();
  Gates gates;
  RowBlock block;
  int sample = 0;
  while (rows.next(block)) {
    if (progress && !progress(sample, rows.end())) return std::nullopt;
    gates.open(walks, relevant);
    if (gates.walks.empty()) return sample;
    for (int r = 0; r < block.rows; ++r) {
      const std::uint32_t* row = block.words + std::size_t(r) * std::size_t(block.valuesPerRow);
      if (gates.allPass(row)) continue;
      for (std::size_t i = 0; i < gates.walks.size(); ++i) {
        const std::uint32_t word = row[gates.columns[i]];
        const float v = WordToFloat(word);
        if (v > gates.above[i] && v < gates.below[i]) continue;
        ColumnWalk& walk = walks[gates.walks[i]];
        if (walk.full()) continue;
        walk.feed(sample + r, Sample::of(word));
        gates.follow(i, walk);
      }
    }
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
