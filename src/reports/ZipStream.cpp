// The zip records in their classic 32-bit form: a report's parts stay far below 4 GiB, and an
// entry or a container that would not is refused rather than written wrong.
#include "reports/ZipStream.h"

#include <QDateTime>
#include <QtEndian>
#include <algorithm>
#include <limits>

#include "platform/FileReplacement.h"

namespace dalvo {

namespace {

// Writes a zip container strictly forwards, never going back to patch a header. Every byte leaves
// through put(), whose running count written_ supplies the offset of each entry and of the central
// directory. entries_ keeps what the directory needs, and its last element is the entry being
// streamed. Starting another entry or calling finish() first ends the open one. Once a step fails,
// ok_ stays false and nothing more is written.
constexpr quint16 kVersion = 20;            // 2.0: deflate, data descriptors
constexpr quint16 kDataDescriptorFlag = 0x0008;
constexpr quint16 kStore = 0, kDeflate = 8;
// Level 1: a report's XML is repetitive enough that higher levels took twice as long for a file
// only an eighth smaller.
constexpr int kFastDeflate = 1;
constexpr qsizetype kPackedChunk = 256 * 1024;
constexpr quint64 kLimit = std::numeric_limits<quint32>::max();

// Little-endian fields appended to a record.
class Record {
 public:
  Record& u16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    bytes_.append(b, 2);
    return *this;
  }
  // Takes 64 bits but keeps the low 32. put() refuses a container past kLimit and write() a
  // streamed entry past it.
  Record& u32(quint64 v) {
    char b[4];
    qToLittleEndian(quint32(v), b);
    bytes_.append(b, 4);
    return *this;
  }
  Record& raw(const QByteArray& v) {
    bytes_ += v;
    return *this;
  }
  const QByteArray& bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

}  // namespace

ZipStream::ZipStream(FileReplacement& out) : out_(out) {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  // The year is stored as an offset from 1980 above four bits of month and five of day, so an
  // earlier clock is raised to 1980 to keep the offset from going negative.
  dosDate_ = quint16(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
  // Seconds are stored in steps of two: 13:45:30 gives 26624 + 1440 + 15 = 28079.
  dosTime_ = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
  // Negative window bits ask for a raw deflate stream without zlib's header and trailer, which is
  // what a zip entry holds.
  zlibReady_ = deflateInit2(&zlib_, kFastDeflate, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

ZipStream::~ZipStream() {
  if (zlibReady_) deflateEnd(&zlib_);
}

bool ZipStream::fail() {
  ok_ = false;
  return false;
}

bool ZipStream::put(QByteArrayView bytes) {
  // Testing ok_ first keeps bytes from landing after a gap left by an earlier failure.
  if (!ok_ || !out_.write(bytes.data(), bytes.size())) return fail();
  written_ += quint64(bytes.size());
  return written_ <= kLimit || fail();
}

bool ZipStream::localHeader(const Entry& e) {
  Record r;
  r.u32(0x04034b50).u16(kVersion).u16(e.described ? kDataDescriptorFlag : 0).u16(e.stored ? kStore : kDeflate);
  r.u16(dosTime_).u16(dosDate_);
  // A described entry's sizes and checksum are not known yet, so they are zero here and the flag
  // sends readers to the descriptor behind the data.
  if (e.described) r.u32(0).u32(0).u32(0);
  else r.u32(e.crc).u32(e.compressed).u32(e.size);
  r.u16(quint16(e.name.size())).u16(0).raw(e.name);
  return put(QByteArrayView(r.bytes()));
}

// Packs `bytes` into the last entry and sends the output on in pieces of at most kPackedChunk.
// Without a finish, zlib may hold input back, so a call can produce no output at all.
bool ZipStream::deflateInto(QByteArrayView bytes, int flush) {
  if (!zlibReady_) return fail();
  zlib_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zlib_.avail_in = uInt(bytes.size());
  Entry& e = entries_.back();
  packed_.resize(kPackedChunk);
  for (;;) {
    zlib_.next_out = reinterpret_cast<Bytef*>(packed_.data());
    zlib_.avail_out = uInt(packed_.size());
    const int result = ::deflate(&zlib_, flush);
    // Z_BUF_ERROR is not a failure: when the previous round filled the buffer exactly, the next
    // may have nothing left to do, and the unused room then ends the loop.
    if (result == Z_STREAM_ERROR) return fail();
    const qsizetype made = packed_.size() - qsizetype(zlib_.avail_out);
    e.compressed += quint64(made);
    if (made > 0 && !put(QByteArrayView(packed_.constData(), made))) return false;
    // Without a flush, done once deflate leaves room unused; a finish runs to the stream's end.
    if (flush == Z_FINISH ? result == Z_STREAM_END : zlib_.avail_out != 0) return true;
  }
}

bool ZipStream::addEntry(const QByteArray& name, QByteArrayView bytes, bool stored) {
  if (!endEntry()) return false;
  Entry e;
  e.name = name;
  e.stored = stored;
  e.size = quint64(bytes.size());
  e.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), z_size_t(bytes.size())));
  // Taken after endEntry(), which may have written the previous entry's tail and moved written_.
  e.offset = written_;
  if (stored) {
    e.compressed = e.size;
    entries_.push_back(e);
    return localHeader(e) && put(bytes);
  }
  // The packed size goes in the header before the data: the entry is deflated in memory first.
  if (!zlibReady_ || deflateReset(&zlib_) != Z_OK) return fail();
  // With deflateBound() bytes of room a single finishing call is enough, so any result but
  // Z_STREAM_END is a failure.
  QByteArray packed(qsizetype(deflateBound(&zlib_, uLong(bytes.size()))), Qt::Uninitialized);
  zlib_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zlib_.avail_in = uInt(bytes.size());
  zlib_.next_out = reinterpret_cast<Bytef*>(packed.data());
  zlib_.avail_out = uInt(packed.size());
  if (::deflate(&zlib_, Z_FINISH) != Z_STREAM_END) return fail();
  // total_out counts this entry alone because deflateReset() set it back to zero.
  packed.resize(qsizetype(zlib_.total_out));
  e.compressed = quint64(packed.size());
  entries_.push_back(e);
  return localHeader(e) && put(QByteArrayView(packed));
}

bool ZipStream::beginEntry(const QByteArray& name) {
  if (!endEntry()) return false;
  if (!zlibReady_ || deflateReset(&zlib_) != Z_OK) return fail();
  Entry e;
  e.name = name;
  e.described = true;
  e.offset = written_;
  entries_.push_back(e);
  open_ = true;
  return localHeader(e);
}

bool ZipStream::write(QByteArrayView bytes) {
  if (!ok_ || !open_) return fail();
  Entry& e = entries_.back();
  // The checksum covers the unpacked bytes and continues from the value of the previous call, so
  // how the data is split does not matter.
  e.crc = quint32(crc32_z(e.crc, reinterpret_cast<const Bytef*>(bytes.data()), z_size_t(bytes.size())));
  e.size += quint64(bytes.size());
  return (e.size <= kLimit || fail()) && deflateInto(bytes, Z_NO_FLUSH);
}

bool ZipStream::endEntry() {
  if (!ok_) return false;
  if (!open_) return true;
  open_ = false;
  // An empty finish pushes out what zlib still holds. It has to come before the descriptor, as it
  // adds to e.compressed.
  if (!deflateInto({}, Z_FINISH)) return false;
  const Entry& e = entries_.back();
  Record r;
  r.u32(0x08074b50).u32(e.crc).u32(e.compressed).u32(e.size);
  return put(QByteArrayView(r.bytes()));
}

bool ZipStream::finish() {
  if (!endEntry()) return false;
  // The directory starts here, after the last entry's tail.
  const quint64 directory = written_;
  for (const Entry& e : entries_) {
    Record r;
    r.u32(0x02014b50).u16(kVersion).u16(kVersion).u16(e.described ? kDataDescriptorFlag : 0);
    r.u16(e.stored ? kStore : kDeflate).u16(dosTime_).u16(dosDate_).u32(e.crc).u32(e.compressed).u32(e.size);
    // The offset leads a reader from this record back to the entry's local header.
    r.u16(quint16(e.name.size())).u16(0).u16(0).u16(0).u16(0).u32(0).u32(e.offset).raw(e.name);
    if (!put(QByteArrayView(r.bytes()))) return false;
  }
  Record end;
  end.u32(0x06054b50).u16(0).u16(0).u16(quint16(entries_.size())).u16(quint16(entries_.size()));
  // If the entries took 1000 bytes and the directory records 120, written_ is 1120, and the record
  // says size 120 at offset 1000.
  end.u32(written_ - directory).u32(directory).u16(0);
  return put(QByteArrayView(end.bytes()));
}

}  // namespace dalvo
