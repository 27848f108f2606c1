// Reading a stored process's parameter file into a ProcessFile. Every key is read through one
// IniFile; the sample file is only measured, so a count of samples never exceeds what it holds.
#include "store/ProcessFile.h"

#include <QFileInfo>
#include <algorithm>

#include "model/DateTime.h"
#include "platform/IniFile.h"
#include "store/ParameterKeys.h"

namespace dalvo {

namespace {

using namespace params;

QString key(const char* name) { return QString::fromLatin1(name); }

// Leading decimal digits of `s` from `pos`; false when there are none.
bool takeDigits(const QString& s, qsizetype& pos, unsigned& value) {
  // Keeping 16 bits prevents overflow on long digit runs without changing the low byte: "70000"
  // wraps to 4464, and both have the low byte 112.
  const qsizetype begin = pos;
  value = 0;
  while (pos < s.size() && s[pos] >= QLatin1Char('0') && s[pos] <= QLatin1Char('9')) {
    value = (value * 10 + unsigned(s[pos].unicode() - '0')) & 0xFFFFu;  // only the low byte matters
    ++pos;
  }
  return pos > begin;
}

// Up to three runs of digits separated by one character each: "09:30:15", "9:5", "".
double parseClockText(const QString& text) {
  // Parts not found stay 0. The result is a fraction of a day: "09:30:15" gives 9.50417 hours /
  // 24, about 0.39601.
  int parts[3] = {0, 0, 0};
  qsizetype pos = 0;
  for (int i = 0; i < 3 && pos < text.size(); ++i) {
    int v = 0;
    const qsizetype begin = pos;
    // isDigit() also accepts digits of other scripts; the limit of 128 leaves only those for which
    // subtracting '0' is right.
    while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
      v = v * 10 + (text[pos].unicode() - '0');
      // The cap keeps the next multiplication by ten within int.
      if (v > 1000000) v = 1000000;
      ++pos;
    }
    if (pos == begin) break;
    parts[i] = v;
    ++pos;  // the separator
  }
  return (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0) / 24.0;
}

double readStart(const IniFile& ini) {
  const int day = ini.readInteger(kProcessSection, key(kStartDay), 1);
  const int month = ini.readInteger(kProcessSection, key(kStartMonth), 1);
  const int year = ini.readInteger(kProcessSection, key(kStartYear), 2000);
  double date = 0;
  // A date that cannot be encoded becomes 1 January 2000; the time of day is still added to it.
  if (!tryEncodeDate(year, month, day, date)) tryEncodeDate(2000, 1, 1, date);
  return date + parseClockText(ini.readString(kProcessSection, key(kStartTime)));
}

StopState readStopState(const IniFile& ini) {
  const QString stop = ini.readString(kProcessSection, key(kStopTime));
  if (stop.isEmpty()) return StopState::None;
  return stop.startsWith(QLatin1Char('?')) ? StopState::Recording : StopState::Stopped;
}

// Period texts are short ("63 hour" at most); the limit keeps a damaged value from costing time.
constexpr int kPeriodTextLimit = 79;


}  // namespace

// "5 12,40" gives mask 5 and codes starting 12, 40. Parsing stops at the first missing number or
// comma, and codes not reached keep what the slot held, so callers pass a fresh slot.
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

ProcessLayout ReadProcessLayout(const IniFile& ini) {
  ProcessLayout layout;
  layout.point = ini.readInteger(kProcessSection, key(kPoint), 0);
  int used = 0;
  // Gaps in the numbering are skipped, so used slots lie packed at the front in ascending order of
  // number.
  for (int i = 1; i <= kMaxAdapterKey && used < MaxAdapterSlots; ++i) {
    const QString value = ini.readString(kProcessSection, adapterKey(i));
    if (value.isEmpty()) continue;
    AdapterSlot& slot = layout.adapters[used++];
    slot.number = std::uint8_t(i);
    ParseAdapterValue(value, slot);
  }
  return layout;
}

std::vector<StoredChannel> ChannelsOf(const ProcessLayout& layout) {
  std::vector<StoredChannel> out;
  for (const AdapterSlot& slot : layout.adapters) {
    // Number 0 marks the first unused slot, and the packing by ReadProcessLayout means none
    // follows it.
    if (slot.number == 0) break;
    // The last value is the count of channels so far, a running index across adapters; sensors
    // that are not channels take no index.
    for (int s = 0; s < SensorsPerAdapter; ++s)
      if (slot.isChannel(s)) out.push_back({slot.number, s, slot.codes[s], int(out.size())});
  }
  return out;
}

ProcessFile ProcessFile::read(const QString& iniPath) {
  ProcessFile p;
  p.paramsPath_ = iniPath;
  p.samplesPath_ = SampleFilePath(iniPath);
  p.baseName_ = QFileInfo(iniPath).completeBaseName();
  p.paramsExist_ = QFileInfo::exists(iniPath);
  const IniFile ini(iniPath);
  p.layout_ = ReadProcessLayout(ini);
  p.channels_ = ChannelsOf(p.layout_);
  // A negative count is treated as 0 here, while layout_.point keeps the number as read.
  p.storedPoint_ = std::max(0, p.layout_.point);
  p.start_ = readStart(ini);
  p.period_ = ParsePeriodText(ini.readString(kProcessSection, key(kPeriod), {}, kPeriodTextLimit));
  p.stopState_ = readStopState(ini);
  p.comment_ = DecodeComment(ini.readString(kNoteSection, key(kComment)));
  p.measureSamples();
  return p;
}

std::vector<StoredChannel> ProcessFile::displayableChannels() const {
  std::vector<StoredChannel> out;
  std::copy_if(channels_.begin(), channels_.end(), std::back_inserter(out),
               [](const StoredChannel& c) { return c.displayable(); });
  return out;
}

// With Point 500 and 480 rows on disk the answer is 480; with 510 rows it is 500, so rows not yet
// counted in the parameter file stay unseen.
qint64 ProcessFile::pointCount() const {
  if (rowsOnDisk_ < 0) return 0;
  return std::min(storedPoint_, rowsOnDisk_);
}

// Only the count and the file size are taken anew; channels, times and comment stay as read()
// found them.
void ProcessFile::refreshPoint() {
  layout_.point = IniFile(paramsPath_).readInteger(kProcessSection, key(kPoint), 0);
  storedPoint_ = std::max(0, layout_.point);
  measureSamples();
}

void ProcessFile::measureSamples() {
  const QFileInfo info(samplesPath_);
  if (!info.exists() || !info.isFile() || !info.isReadable()) {
    // -1 means the file cannot be used, as distinct from 0 for one without a whole row.
    rowsOnDisk_ = -1;
    return;
  }
  // Division drops an incomplete last row, and the test avoids dividing by zero.
  rowsOnDisk_ = rowBytes() > 0 ? info.size() / rowBytes() : 0;
}

// A value must stay on one line of the file. '\r' goes first so that "\r\n" becomes a single 0x01;
// DecodeComment returns every break as "\r\n", even one entered as "\n".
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

bool WriteComment(const QString& iniPath, const QString& text) {
  return IniFile(iniPath).writeString(kNoteSection, key(kComment), EncodeComment(text));
}

// Replaces the last three characters unseen, so the path must end in a three-letter extension:
// "240131_0915.ini" gives "240131_0915.bin".
QString SampleFilePath(const QString& iniPath) { return iniPath.left(iniPath.size() - 3) + QStringLiteral("bin"); }

}  // namespace dalvo
