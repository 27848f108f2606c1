// The sample file of a stored process: rows of little-endian float32 words, one per channel.
// Each stored word is classified once here as a value, a sensor error or "no value".
#pragma once
#include <QFile>
#include <QString>
#include <bit>
#include <cstdint>
#include <vector>

namespace dalvo {

class ProcessFile;

inline constexpr std::uint32_t kNoValueBits = 0xFFFFFFFFu;

enum class SampleKind : std::uint8_t { Value, SensorError, NoValue };

inline float WordToFloat(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// A sensor error or "no value": infinities and NaNs of either sign (the erased pattern among
// them), and 1e38 of either sign with an error code in its low byte. Inline: checks walk every
// word of a file through it.
inline bool IsSpecialWord(std::uint32_t bits) {
  const std::uint32_t magnitude = bits & 0x7FFFFFFFu;
  return magnitude >= 0x7F800000u || (magnitude & 0xFFFFFF00u) == 0x7E967600u;
}

// What a stored word means. A sensor error is any pattern the instrument uses for one, also
// with its sign flipped; "no value" is the erased pattern.
inline SampleKind ClassifySample(std::uint32_t bits) {
  if (bits == kNoValueBits) return SampleKind::NoValue;
  return IsSpecialWord(bits) ? SampleKind::SensorError : SampleKind::Value;
}

struct Sample {
  float value = 0;  // the stored float, meaningful only for SampleKind::Value
  SampleKind kind = SampleKind::NoValue;
  bool isValue() const { return kind == SampleKind::Value; }
  static Sample of(std::uint32_t bits) { return {WordToFloat(bits), ClassifySample(bits)}; }
};

// Read access to the rows of a sample file, opened shared so the acquisition can append while a
// viewer reads. Rows beyond what the file holds read as the "no value" pattern.
class SampleFile {
 public:
  bool open(const QString& binPath, int valuesPerRow);
  bool open(const ProcessFile& process);
  void close();
  bool isOpen() const { return file_.isOpen(); }
  int valuesPerRow() const { return values_; }
  // Whole rows the file holds now.
  qint64 rowsOnDisk() const;
  // Copies row `row` into `out` (valuesPerRow words). Returns false (and fills with the no-value
  // pattern) when the row is not, or not wholly, in the file.
  bool readRow(qint64 row, std::uint32_t* out);
  // Reads up to `count` whole rows from `first` into `out` (count × valuesPerRow words) in one
  // read; returns the rows read (fewer at the end of the file, 0 on a failure).
  qint64 readRows(qint64 first, qint64 count, std::uint32_t* out);
  // One stored value; the last row read is kept, so a row's values cost one read.
  float value(qint64 row, int index);

 private:
  QFile file_;
  int values_ = 0;
  qint64 cachedRow_ = -1;
  std::vector<std::uint32_t> cache_;
};

}  // namespace dalvo
