// TrueType tables read with checked big-endian accessors; the subset is a new sfnt file with
// long loca offsets, its tables in tag order, four-byte aligned and checksummed.
#include "reports/pdf/TrueTypeFont.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace dalvo {

namespace {

// Reads past the end of a table give 0; callers check sizes where a 0 would mislead.
quint32 u16(const QByteArray& t, qsizetype at) {
  if (at < 0 || at + 2 > t.size()) return 0;
  // The uchar casts keep bytes above 127 from being sign-extended into the higher bits.
  return (quint32(uchar(t[at])) << 8) | uchar(t[at + 1]);
}
int i16(const QByteArray& t, qsizetype at) { return qint16(quint16(u16(t, at))); }
quint32 u32(const QByteArray& t, qsizetype at) { return (u16(t, at) << 16) | u16(t, at + 2); }

// Overwrites in place, so the bytes must already exist; the append functions are the ones that
// grow the array.
void put16(QByteArray& t, qsizetype at, quint32 v) {
  t[at] = char(v >> 8);
  t[at + 1] = char(v);
}
void put32(QByteArray& t, qsizetype at, quint32 v) {
  put16(t, at, v >> 16);
  put16(t, at + 2, v & 0xffff);
}
void append16(QByteArray& t, quint32 v) {
  t.append(char(v >> 8));
  t.append(char(v));
}
void append32(QByteArray& t, quint32 v) {
  append16(t, v >> 16);
  append16(t, v & 0xffff);
}

// Sums big-endian 32-bit words with wraparound. Up to three trailing bytes would be ignored, so
// callers pad first.
quint32 checksum(const QByteArray& padded) {
  quint32 sum = 0;
  for (qsizetype i = 0; i + 4 <= padded.size(); i += 4) sum += u32(padded, i);
  return sum;
}

void padTo4(QByteArray& t) {
  while (t.size() % 4) t.append('\0');
}

// Composite glyph flags.
constexpr quint32 kArgsAreWords = 0x0001;
constexpr quint32 kHaveScale = 0x0008;
constexpr quint32 kMoreComponents = 0x0020;
constexpr quint32 kHaveXYScale = 0x0040;
constexpr quint32 kHaveTwoByTwo = 0x0080;

// The glyph ids a composite glyph is built from.
std::vector<quint32> components(const QByteArray& glyf, quint32 start, quint32 end) {
  std::vector<quint32> ids;
  // A negative contour count marks a composite glyph. The count and bounding box take 10 bytes,
  // after which the component records begin.
  if (end - start < 10 || i16(glyf, start) >= 0) return ids;
  qsizetype at = start + 10;
  for (;;) {
    if (at + 4 > qsizetype(end)) break;
    const quint32 flags = u16(glyf, at);
    ids.push_back(u16(glyf, at + 2));
    // A record is flags, glyph id, two arguments and an optional transform. Flags 0x0029 mean word
    // arguments, one scale and another record to follow, so the step is 4 + 4 + 2 = 10 bytes.
    at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
    if (flags & kHaveScale) at += 2;
    else if (flags & kHaveXYScale) at += 4;
    else if (flags & kHaveTwoByTwo) at += 8;
    if (!(flags & kMoreComponents)) break;
  }
  return ids;
}

}  // namespace

TrueTypeFont::TrueTypeFont(const QRawFont& font) {
  if (!font.isValid()) return;
  head_ = font.fontTable("head");
  hhea_ = font.fontTable("hhea");
  maxp_ = font.fontTable("maxp");
  hmtx_ = font.fontTable("hmtx");
  loca_ = font.fontTable("loca");
  glyf_ = font.fontTable("glyf");
  cvt_ = font.fontTable("cvt ");
  fpgm_ = font.fontTable("fpgm");
  prep_ = font.fontTable("prep");
  os2_ = font.fontTable("OS/2");
  post_ = font.fontTable("post");
  name_ = font.fontTable("name");
  // Each early return leaves valid_ false; advance() then gives 0 and subset() an empty array.
  if (head_.size() < 54 || hhea_.size() < 36 || maxp_.size() < 6 || glyf_.isEmpty()) return;
  glyphCount_ = int(u16(maxp_, 4));
  metricsCount_ = int(u16(hhea_, 34));
  unitsPerEm_ = int(u16(head_, 18));
  longLoca_ = i16(head_, 50) == 1;
  // loca has one entry more than there are glyphs, so the last glyph also has an end offset.
  const qsizetype locaNeeded = qsizetype(glyphCount_ + 1) * (longLoca_ ? 4 : 2);
  // A zero metrics count would make advance() index entry -1, and the em size is a divisor for
  // callers.
  if (glyphCount_ == 0 || metricsCount_ == 0 || metricsCount_ > glyphCount_ || unitsPerEm_ < 16 ||
      loca_.size() < locaNeeded || hmtx_.size() < qsizetype(metricsCount_) * 4)
    return;
  readMetrics();
  postScriptName_ = readPostScriptName();
  valid_ = true;
}

void TrueTypeFont::readMetrics() {
  xMin_ = i16(head_, 36);
  yMin_ = i16(head_, 38);
  xMax_ = i16(head_, 40);
  yMax_ = i16(head_, 42);
  ascent_ = i16(hhea_, 4);
  descent_ = i16(hhea_, 6);
  // The OS/2 table carries a cap height only from version 2 on; until then the ascent stands in.
  capHeight_ = ascent_;
  if (os2_.size() >= 90 && u16(os2_, 0) >= 2) capHeight_ = i16(os2_, 88);
  if (os2_.size() >= 10) {
    const quint32 fsType = u16(os2_, 8);
    // Only the exact value 2 in the low four bits counts as restricted, so a font that also sets a
    // more permissive bit may be embedded. Without an OS/2 table embedding stays allowed.
    const bool restricted = (fsType & 0x000f) == 0x0002;
    const bool bitmapOnly = fsType & 0x0200;
    embeddingAllowed_ = !restricted && !bitmapOnly;
  }
  // A signed 16.16 fixed-point number: 0xFFF38000 is -819200, which gives -12.5 degrees.
  if (post_.size() >= 8) italicAngle_ = qint32(u32(post_, 4)) / 65536.0;
}

QByteArray TrueTypeFont::readPostScriptName() const {
  // With no name table both reads give 0, the loop does not run and the name is empty.
  const int count = int(u16(name_, 2));
  const qsizetype strings = u16(name_, 4);
  for (int i = 0; i < count; ++i) {
    const qsizetype record = 6 + qsizetype(i) * 12;
    if (record + 12 > name_.size()) break;
    const quint32 platform = u16(name_, record), nameId = u16(name_, record + 6);
    const qsizetype length = u16(name_, record + 8), at = strings + u16(name_, record + 10);
    if (nameId != 6 || (platform != 1 && platform != 3) || at + length > name_.size()) continue;
    QByteArray out;
    const int step = platform == 3 ? 2 : 1;  // UTF-16BE or single bytes
    // For UTF-16BE k starts at 1 and walks the low bytes; the test below wants a zero high byte,
    // so non-Latin characters are dropped.
    for (qsizetype k = step - 1; k < length; k += step) {
      const char c = name_[at + k];
      if ((step == 1 || name_[at + k - 1] == 0) && (std::isalnum(uchar(c)) || c == '-')) out.append(c);
    }
    // A record that leaves no usable characters does not end the search; a later one may.
    if (!out.isEmpty()) return out.left(63);
  }
  return {};
}

int TrueTypeFont::advance(quint32 glyph) const {
  if (!valid_) return 0;
  // Glyphs past the last full metric share its advance, as in monospaced fonts: with 3 metrics,
  // glyph 10 reads entry 2.
  const quint32 entry = std::min(glyph, quint32(metricsCount_ - 1));
  return int(u16(hmtx_, qsizetype(entry) * 4));
}

bool TrueTypeFont::glyphRange(quint32 glyph, quint32* start, quint32* end) const {
  if (glyph >= quint32(glyphCount_)) return false;
  if (longLoca_) {
    *start = u32(loca_, qsizetype(glyph) * 4);
    *end = u32(loca_, qsizetype(glyph) * 4 + 4);
  } else {
    *start = u16(loca_, qsizetype(glyph) * 2) * 2;
    *end = u16(loca_, qsizetype(glyph) * 2 + 2) * 2;
  }
  // Short offsets are stored halved, hence the doubling above. An empty glyph has equal offsets
  // and returns false, as does a range running past the table.
  return *start < *end && *end <= quint32(glyf_.size());
}

QByteArray TrueTypeFont::subset(const std::vector<bool>& used) const {
  if (!valid_) return {};
  std::vector<bool> keep(std::size_t(glyphCount_), false);
  // A work list seeded with glyph 0 and the used glyphs. Parts of composites are added as they are
  // met, so nested composites are followed too.
  std::vector<quint32> pending{0};
  for (std::size_t g = 0; g < used.size() && g < keep.size(); ++g)
    if (used[g]) pending.push_back(quint32(g));
  while (!pending.empty()) {
    const quint32 g = pending.back();
    pending.pop_back();
    // Skipping glyphs already kept ends the loop even if composites refer to each other in a
    // circle.
    if (g >= keep.size() || keep[g]) continue;
    keep[g] = true;
    quint32 start = 0, end = 0;
    if (glyphRange(g, &start, &end))
      for (quint32 part : components(glyf_, start, end)) pending.push_back(part);
  }

  QByteArray glyf, loca;
  loca.reserve((glyphCount_ + 1) * 4);
  for (quint32 g = 0; g < quint32(glyphCount_); ++g) {
    // Every glyph gets an offset, kept or not, so ids do not shift. A dropped glyph has the same
    // offset as the next one, which marks it empty.
    append32(loca, quint32(glyf.size()));
    quint32 start = 0, end = 0;
    if (keep[g] && glyphRange(g, &start, &end)) {
      glyf.append(glyf_.constData() + start, end - start);
      padTo4(glyf);
    }
  }
  append32(loca, quint32(glyf.size()));

  QByteArray head = head_;
  put32(head, 8, 0);  // checkSumAdjustment, set once the whole file is known
  // Must agree with the 32-bit offsets written above, whatever form the source font used.
  put16(head, 50, 1);  // long loca offsets

  std::vector<std::pair<QByteArray, QByteArray>> tables{
      {"OS/2", os2_}, {"cvt ", cvt_}, {"fpgm", fpgm_}, {"glyf", glyf}, {"head", head},
      {"hhea", hhea_}, {"hmtx", hmtx_}, {"loca", loca}, {"maxp", maxp_}, {"prep", prep_}};
  std::erase_if(tables, [](const auto& t) { return t.second.isEmpty(); });
  // The table directory must be in ascending tag order, as readers may search it by halves.
  std::sort(tables.begin(), tables.end());

  const quint32 count = quint32(tables.size());
  quint32 power = 1, log2 = 0;
  // Finds the largest power of two within the count for the header's search fields: 10 tables give
  // 8 and 3, so the fields are 128, 3 and 32.
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  QByteArray file;
  append32(file, 0x00010000);
  append16(file, count);
  append16(file, power * 16);
  append16(file, log2);
  append16(file, count * 16 - power * 16);
  // Table data starts after the 12-byte header and one 16-byte record for each table.
  quint32 offset = 12 + 16 * count;
  qsizetype headOffset = 0;
  for (auto& [tag, data] : tables) {
    // The directory records the length without padding, while the offset below advances by the
    // padded size.
    const quint32 length = quint32(data.size());
    padTo4(data);
    file.append(tag);
    append32(file, checksum(data));
    append32(file, offset);
    append32(file, length);
    if (tag == "head") headOffset = offset;
    offset += quint32(data.size());
  }
  for (const auto& table : tables) file.append(table.second);
  // The sum runs while the field is still 0. Storing the difference makes the finished file add up
  // to 0xB1B0AFBA.
  put32(file, headOffset + 8, 0xB1B0AFBA - checksum(file));
  return file;
}

}  // namespace dalvo
