// Row access to sample files and the classification of stored words.
#include "store/SampleFile.h"

#include <algorithm>
#include <cstring>

#include "model/Measurement.h"
#include "store/ProcessFile.h"

namespace dalvo {

// Stored little-endian; this program only runs on little-endian machines.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "sample files are little-endian");

bool SampleFile::open(const QString& binPath, int valuesPerRow) {
  close();
  values_ = valuesPerRow;
  file_.setFileName(binPath);
  cache_.assign(std::size_t(std::max(values_, 0)), kNoValueBits);
  return file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SampleFile::open(const ProcessFile& process) { return open(process.samplesPath(), process.valuesPerRow()); }

void SampleFile::close() {
  file_.close();
  cachedRow_ = -1;
}

qint64 SampleFile::rowsOnDisk() const {
  if (!file_.isOpen() || values_ <= 0) return 0;
  return file_.size() / (qint64(values_) * 4);
}

bool SampleFile::readRow(qint64 row, std::uint32_t* out) {
  const qint64 rowBytes = qint64(values_) * 4;
  bool whole = false;
  if (row >= 0 && values_ > 0 && file_.isOpen() && file_.seek(row * rowBytes)) {
    const qint64 got = file_.read(reinterpret_cast<char*>(out), rowBytes);
    whole = got == rowBytes;
    if (!whole) {
      const qint64 kept = got > 0 ? got / 4 : 0;
      std::fill(out + kept, out + values_, kNoValueBits);
    }
  } else {
    std::fill(out, out + std::max(values_, 0), kNoValueBits);
  }
  return whole;
}

qint64 SampleFile::readRows(qint64 first, qint64 count, std::uint32_t* out) {
  const qint64 rowBytes = qint64(values_) * 4;
  if (first < 0 || count <= 0 || rowBytes <= 0 || !file_.isOpen() || !file_.seek(first * rowBytes)) return 0;
  const qint64 got = file_.read(reinterpret_cast<char*>(out), count * rowBytes);
  return got > 0 ? got / rowBytes : 0;
}

float SampleFile::value(qint64 row, int index) {
  if (index < 0 || index >= values_) return WordToFloat(kNoValueBits);
  if (row != cachedRow_) {
    // A row that is not wholly on disk yet is not cached: the acquisition may be appending it.
    if (readRow(row, cache_.data())) cachedRow_ = row;
    else cachedRow_ = -1;
  }
  return WordToFloat(cache_[std::size_t(index)]);
}

}  // namespace dalvo
