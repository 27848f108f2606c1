// Readers of the stored process pair. The parameter file is read key by key through IniFile;
// the sample file is read by row, never trusting Point beyond what the file really holds.
#include "model/ProcessStore.h"

#include <QFileInfo>
#include <cstring>

#include "model/DateTime.h"
#include "model/Measurement.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

// Leading decimal digits of `s` from `pos`; false when there are none.
bool takeDigits(const QString& s, qsizetype& pos, unsigned& value) {
  const qsizetype begin = pos;
  value = 0;
  while (pos < s.size() && s[pos] >= QLatin1Char('0') && s[pos] <= QLatin1Char('9')) {
    // Dropping the high bits keeps a long run of digits from overflowing and leaves the low byte
    // right: "70000" becomes 4464, and both have the low byte 112.
    value = (value * 10 + unsigned(s[pos].unicode() - '0')) & 0xFFFFu;  // only the low byte matters
    ++pos;
  }
  return pos > begin;
}

}  // namespace

// For "5 20,21,138" the mask 5 excludes sensors 0 and 2, and the codes 20, 21 and 138 go to
// sensors 0 to 2. Parsing stops at the first missing number or comma, and the remaining sensors
// keep the codes the slot already had, NoSensorCode in a fresh one.
void ParseAdapterValue(const QString& value, AdapterSlot& slot) {
  qsizetype pos = 0;
  unsigned v = 0;
  takeDigits(value, pos, v);
  slot.mask = std::uint8_t(v);
  ++pos;  // exactly one character after the mask is skipped
  for (int sensor = 0; sensor < SensorsPerAdapter; ++sensor) {
    if (!takeDigits(value, pos, v)) break;
    slot.codes[sensor] = std::uint8_t(v);
    if (pos >= value.size() || value[pos] != QLatin1Char(',')) break;
    ++pos;
  }
}

ProcessLayout ReadLayout(const QString& iniPath) {
  ProcessLayout layout;
  IniFile ini(iniPath);
  layout.point = ini.readInteger(kProcParam, QStringLiteral("Point"), 0);
  int used = 0;
  for (int i = 1; i <= 100 && used < MaxAdapterSlots; ++i) {
    const QString key = QStringLiteral("Adapter") + QString::number(i).rightJustified(2, QLatin1Char('0'));
    const QString value = ini.readString(kProcParam, key);
    if (value.isEmpty()) continue;
    // Slots are filled without gaps, whatever adapter numbers the file uses. CountChannels and
    // DisplayableChannels depend on this, since they stop at the first slot whose number is 0.
    AdapterSlot& slot = layout.adapters[used++];
    slot.number = std::uint8_t(i);
    ParseAdapterValue(value, slot);
  }
  return layout;
}

// The result is the number of 32-bit values in one row of the sample file. Types that are not
// displayable count too, because they occupy space in the row; leaving them out would shift every
// later row.
int CountChannels(const ProcessLayout& layout) {
  int n = 0;
  for (const AdapterSlot& slot : layout.adapters) {
    if (slot.number == 0) break;
    for (int s = 0; s < SensorsPerAdapter; ++s) n += slot.isChannel(s) ? 1 : 0;
  }
  return n;
}

namespace {

// Up to three runs of digits separated by one character each: "09:30:15", "9:5", "".
double parseClockText(const QString& text) {
  int parts[3] = {0, 0, 0};
  qsizetype pos = 0;
  for (int i = 0; i < 3 && pos < text.size(); ++i) {
    int v = 0;
    const qsizetype begin = pos;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give nonsense,
    // hence the limit to ASCII.
    while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
      v = v * 10 + (text[pos].unicode() - '0');
      // The cap keeps the next multiplication by ten within int, however many digits the text has.
      if (v > 1000000) v = 1000000;
      ++pos;
    }
    if (pos == begin) break;
    parts[i] = v;
    ++pos;  // the separator
  }
  // Hours, minutes and seconds become a fraction of a day, with missing parts as 0: "09:30" gives
  // 9.5 / 24, about 0.3958.
  return (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0) / 24.0;
}

}  // namespace

double ReadStart(const QString& iniPath) {
  IniFile ini(iniPath);
  const int day = ini.readInteger(kProcParam, QStringLiteral("StartDay"), 1);
  const int month = ini.readInteger(kProcParam, QStringLiteral("StartMonth"), 1);
  const int year = ini.readInteger(kProcParam, QStringLiteral("StartYear"), 2000);
  double date = 0;
  // An impossible date such as 31 February is replaced as a whole, not field by field; the clock
  // time is still added to the substitute date.
  if (!tryEncodeDate(year, month, day, date)) tryEncodeDate(2000, 1, 1, date);
  return date + parseClockText(ini.readString(kProcParam, QStringLiteral("StartTime")));
}

// The stop time doubles as the state marker: a leading '?' means the process is still recording,
// and any other non-empty text means it has stopped.
StopState ReadStopState(const QString& iniPath) {
  const QString stop = IniFile(iniPath).readString(kProcParam, QStringLiteral("StopTime"));
  if (stop.isEmpty()) return StopState::None;
  return stop.startsWith(QLatin1Char('?')) ? StopState::Recording : StopState::Stopped;
}

double ReadPeriod(const QString& iniPath) {
  return ParsePeriodText(IniFile(iniPath).readString(kProcParam, QStringLiteral("Period"), {}, 79));
}

// Line breaks become 0x01 so that the comment fits in a single value of the parameter file.
// "a\r\nb" survives the round trip through DecodeComment, while a lone LF comes back as CR LF and
// a lone CR is lost.
QString EncodeComment(const QString& text) {
  QString out = text;
  out.remove(QLatin1Char('\r'));
  out.replace(QLatin1Char('\n'), QChar(0x01));
  return out;
}

QString DecodeComment(const QString& stored) {
  QString out = stored;
  out.replace(QChar(0x01), QStringLiteral("\r\n"));
  return out;
}

QString ReadComment(const QString& iniPath) {
  return DecodeComment(IniFile(iniPath).readString(kNoteSection, kCommentKey));
}

bool WriteComment(const QString& iniPath, const QString& text) {
  return IniFile(iniPath).writeString(kNoteSection, kCommentKey, EncodeComment(text));
}

// The last three characters are replaced and the dot is kept, so the path must end in a
// three-letter extension: "240305_0930.ini" gives "240305_0930.bin".
QString SampleFilePath(const QString& iniPath) { return iniPath.left(iniPath.size() - 3) + QStringLiteral("bin"); }

double LastSampleTime(double start, std::uint8_t periodCode, int point) {
  double t = start;
  for (int k = 1; k < point; ++k) t = AddPeriod(periodCode, t);
  return t;
}

// 5 March 2024, 09:30 gives "240305_0930". Years 2000 to 2099 produce the 11 characters that
// IsProcessFileName expects.
QString ProcessBaseName(int year, int month, int day, int hour, int minute) {
  auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
  return two(year - 2000) + two(month) + two(day) + QLatin1Char('_') + two(hour) + two(minute);
}

bool IsProcessFileName(const QString& fileName, const QString& extension) {
  // The length check comes first because it makes the fixed positions 6 and 11 valid to index. The
  // other characters of the base name are not checked to be digits.
  if (fileName.size() != 11 + 1 + extension.size()) return false;
  if (fileName[6] != QLatin1Char('_') || fileName[11] != QLatin1Char('.')) return false;
  return fileName.mid(12).compare(extension, Qt::CaseInsensitive) == 0;
}

float WordToFloat(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool SampleFile::open(const QString& binPath, int valuesPerRow) {
  close();
  values_ = valuesPerRow;
  file_.setFileName(binPath);
  // The cache is sized even if opening then fails, so value() can still index it and gets the
  // no-value pattern.
  cache_.assign(std::size_t(values_), kNoValueBits);
  return file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SampleFile::close() {
  file_.close();
  // Without this reset, value() could answer from a row of the previously opened file.
  cachedRow_ = -1;
}

qint64 SampleFile::rowsOnDisk() const {
  if (!file_.isOpen() || values_ <= 0) return 0;
  // The division drops a row that is still being appended: with 3 values a row takes 12 bytes, so
  // a file of 30 bytes holds 2 rows.
  return file_.size() / (qint64(values_) * 4);
}

bool SampleFile::readRow(qint64 row, std::uint32_t* out) {
  const qint64 rowBytes = qint64(values_) * 4;
  bool whole = false;
  if (row >= 0 && values_ > 0 && file_.isOpen() && file_.seek(row * rowBytes)) {
    const qint64 got = file_.read(reinterpret_cast<char*>(out), rowBytes);
    whole = got == rowBytes;
    if (!whole) {
      // Values that arrived complete are kept and the rest of the row is overwritten. With 3
      // values and 10 bytes read, the first 2 stay and the third, only half there, becomes
      // no-value.
      const qint64 kept = got > 0 ? got / 4 : 0;
      std::fill(out + kept, out + values_, kNoValueBits);
    }
  } else {
    std::fill(out, out + values_, kNoValueBits);
  }
  // Stored little-endian; this program only runs on little-endian machines.
  static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "sample files are little-endian");
  return whole;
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

QStringList DeleteProcess(const QString& iniPath) {
  QStringList failed;
  // The parameter file goes first because the process list is built from .ini files. The sample
  // file is tried even when the first removal fails.
  for (const QString& path : {iniPath, SampleFilePath(iniPath)}) {
    if (QFileInfo::exists(path) && !QFile::remove(path)) failed << QFileInfo(path).absoluteFilePath();
  }
  return failed;
}

}  // namespace dalvo
