// Placement of processes in the circular areas, the recording on the clock, and the ground
// truth of every sample.
#include "sim/Instrument.h"

#include <algorithm>
#include <cmath>

#include "model/DateTime.h"
#include "sim/SensorSignals.h"

namespace dalvo::sim {
namespace {

constexpr int MaxProcesses = 100;
constexpr int MaxPoints = 0xFFFE;  // 0xFFFF marks a recording

}  // namespace

// The low six bits are the count and the top two the unit: 0x0A is 10 s, 0x45 is 5 min (300,000
// ms). Unit 3 is read as seconds, like unit 0.
long long periodMilliseconds(std::uint8_t code) {
  const long long count = code & 0x3F;
  switch (code >> 6) {
    case 1: return count * 60'000;
    case 2: return count * 3'600'000;
    default: return count * 1'000;
  }
}

Instrument::Instrument(Clock& clock, MemoryLayout layout)
    : clock_(clock), layout_(layout), owner_(BlockCount, 0), currentDir_(layout.dirFirst),
      nextData_(layout.dataFirst) {
  syncParamsCopy();
}

// Cutting and padding to exactly six bytes is what lets packedFirmwareDate() index positions 0 to
// 5 without a check.
void Instrument::setFirmwareDigits(const QByteArray& digits) { firmware_ = digits.left(6).leftJustified(6, '0'); }

void Instrument::setFirmwareDate(int day, int month, int year) {
  setFirmwareDigits(QString::asprintf("%02d%02d%02d", day % 100, month % 100, year % 100).toLatin1());
}

int Instrument::packedFirmwareDate() const {
  auto two = [this](int at) { return (firmware_[at] - '0') * 10 + (firmware_[at + 1] - '0'); };
  // The default "150619" gives 15 + 6 * 32 + 19 * 512 = 9935.
  return two(0) + two(2) * 32 + two(4) * 512;
}

const ProcessTruth& Instrument::addProcess(const ProcessSpec& plan) {
  ProcessTruth& p = place(plan, false, plan.samples);
  syncParamsCopy();
  return p;
}

// The process is placed empty and catchUp() then writes the samples already due, so past and
// future samples take the same path. A previous recording is closed by place() with the samples
// written so far; it is not caught up first, since periodMs_ and firstSampleMs_ already describe
// the new one.
const ProcessTruth& Instrument::startRecording(const ProcessSpec& plan) {
  periodMs_ = periodMilliseconds(plan.period);
  const qint64 nowMs = clock_.elapsedMs();
  // With no samples taken yet, sample 0 falls about one period after now.
  const int taken = std::max(0, plan.samples);
  // Sample k is due at firstSampleMs_ + k * period; the last of the samples taken so far is
  // due now. Sample 0 is put on a whole second, as the header keeps only seconds.
  qint64 first = nowMs - qint64(taken - 1) * periodMs_;
  const double startDays = clock_.now() + double(first - nowMs) / 86'400'000.0;
  const double startSeconds = startDays * 86'400.0;
  // Moves sample 0 back to the start of its second, by 400 ms if it fell at 07.400, so that the
  // clock schedule agrees with the start time in the header.
  first -= qint64(std::llround((startSeconds - std::floor(startSeconds)) * 1000.0));
  firstSampleMs_ = first;
  const DateTimeFields f = decodeDateTime(std::floor(startSeconds) / 86'400.0);

  ProcessSpec placed = plan;
  placed.start = {std::uint8_t(f.second), std::uint8_t(f.minute), std::uint8_t(f.hour),
                  std::uint8_t(f.day),    std::uint8_t(f.month),  std::uint8_t(f.year - 2000)};
  ProcessTruth& p = place(placed, true, 0);
  catchUp();
  // place() does not refresh the parameter copy, and catchUp() returns early when no sample is
  // due, so it is done here.
  syncParamsCopy();
  return p;
}

const ProcessTruth& Instrument::startRecordingSince(const ProcessSpec& plan, double startDays) {
  periodMs_ = periodMilliseconds(plan.period);
  // A start later than the clock's time counts as now, which makes just sample 0 due.
  const qint64 sinceStartMs = std::max<qint64>(0, std::llround((clock_.now() - startDays) * 86'400'000.0));
  firstSampleMs_ = clock_.elapsedMs() - sinceStartMs;
  const DateTimeFields f = decodeDateTime(startDays);
  ProcessSpec placed = plan;
  placed.start = {std::uint8_t(f.second), std::uint8_t(f.minute), std::uint8_t(f.hour),
                  std::uint8_t(f.day),    std::uint8_t(f.month),  std::uint8_t(f.year - 2000)};
  ProcessTruth& p = place(placed, true, 0);
  catchUp();
  syncParamsCopy();
  return p;
}

// Returns a reference into processes_. A deque keeps references valid when elements are added at
// the back or others removed from the front, so it holds until this process itself is dropped.
ProcessTruth& Instrument::place(const ProcessSpec& plan, bool recording, int samples) {
  if (this->recording()) stopRecording();

  ProcessTruth p;
  p.id = nextId_;
  // Ids run from 1 to 0xFFFE and then start over at 1; 0 must stay unused because owner_ takes it
  // for a free block.
  nextId_ = nextId_ >= 0xFFFE ? 1 : nextId_ + 1;
  p.start = plan.start;
  p.period = plan.period;
  p.seed = plan.seed;
  p.recording = recording;
  for (const AdapterSpec& a : plan.adapters) {
    // The directory header and the type table have room for 32 adapters of 8 sensors, so anything
    // beyond that is left out of the ground truth too.
    if (p.adapters.size() == 32) break;
    AdapterSpec kept = a;
    if (kept.sensors.size() > 8) kept.sensors.resize(8);
    // channelTypes lists only sensors that are present and whose mask bit is clear; its order
    // defines the value index within a sample.
    for (std::size_t j = 0; j < kept.sensors.size(); ++j)
      if (kept.sensors[j] < NoSensor && !(kept.mask & (1u << j))) p.channelTypes.push_back(kept.sensors[j]);
    p.adapters.push_back(std::move(kept));
  }

  const CircularRange dir = layout_.directory();
  // currentDir_ starts out equal to the first directory block, so without anyProcess_ the first
  // process would skip that block.
  const int d = anyProcess_ ? dir.next(currentDir_) : dir.first;
  // Drops the oldest processes until there is room for one more and none uses directory block d.
  // With the default 100 blocks, the 101st process returns to block 1 and pushes out the first.
  while (!processes_.empty() &&
         (int(processes_.size()) >= MaxProcesses ||
          std::any_of(processes_.begin(), processes_.end(), [d](const ProcessTruth& q) { return q.dirBlock == d; })))
    processes_.pop_front();
  p.dirBlock = d;
  currentDir_ = d;
  anyProcess_ = true;

  p.typeBlock = nextData_;
  p.lastBlock = p.typeBlock;
  // Must come before the table is written, because claiming a block erases it.
  claimDataBlock(p.typeBlock, p.id);
  flash_.block(p.typeBlock) = encodeTypeTable(p);

  processes_.push_back(std::move(p));
  ProcessTruth& placed = processes_.back();
  // The cap keeps the samples from going round the data area and overwriting this process's own
  // type block.
  const int points = std::clamp(samples, 0, capacityFor(placed));
  writeSamples(placed, 0, points);
  placed.points = points;
  // The next process starts in a fresh block; the rest of a partly filled last block stays erased.
  nextData_ = layout_.data().next(placed.lastBlock);
  writeHeader(placed);
  return placed;
}

int Instrument::capacityFor(const ProcessTruth& p) const {
  if (p.sampleSize() == 0) return MaxPoints;
  // One block is set aside for the type table. The default area of 3995 blocks leaves 3994 * 256 =
  // 1,022,464 bytes, or 31,952 samples of 32 bytes.
  const long long bytes = static_cast<long long>(layout_.data().size() - 1) * BlockSize;
  return static_cast<int>(std::min<long long>(MaxPoints, bytes / p.sampleSize()));
}

void Instrument::claimDataBlock(int block, std::uint16_t owner) {
  const std::uint16_t previous = owner_[block];
  // Losing a single block costs the earlier process its whole directory entry, along with those of
  // all processes older than it.
  if (previous != 0 && previous != owner) dropThrough(previous);
  flash_.erase(block);
  owner_[block] = owner;
}

void Instrument::dropThrough(std::uint16_t id) {
  // owner_ keeps the ids of processes already dropped. Without this check such a stale id would
  // never match in the loop below, which would then empty the whole directory.
  const bool live = std::any_of(processes_.begin(), processes_.end(), [id](const ProcessTruth& q) { return q.id == id; });
  if (!live) return;
  while (!processes_.empty()) {
    const std::uint16_t dropped = processes_.front().id;
    processes_.pop_front();
    if (dropped == id) break;
  }
}

// Appends samples from to to - 1, resuming in the middle of a block if need be. With 12-byte
// samples, sample 21 starts at offset 252: 4 bytes go into the first data block and 8 into the
// second.
void Instrument::writeSamples(ProcessTruth& p, int from, int to) {
  if (to <= from || p.sampleSize() == 0) return;
  const QByteArray bytes = sampleBytes(p, from, to - from);
  const CircularRange data = layout_.data();
  long long offset = static_cast<long long>(from) * p.sampleSize();
  int done = 0;
  while (done < bytes.size()) {
    const long long index = offset / BlockSize + 1;  // data blocks counted from the type block
    const int within = static_cast<int>(offset % BlockSize);
    const int block = data.advance(p.typeBlock, index);
    // Only a block beyond lastBlock is claimed. Claiming the current one again would erase the
    // samples already in it.
    if (index > data.distance(p.typeBlock, p.lastBlock)) {
      claimDataBlock(block, p.id);
      p.lastBlock = block;
    }
    const int n = std::min<int>(BlockSize - within, bytes.size() - done);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + done, n, flash_.block(block).begin() + within);
    done += n;
    offset += n;
  }
}

long long Instrument::recordedBy(qint64 elapsedMs) const {
  if (periodMs_ <= 0 || elapsedMs < firstSampleMs_) return 0;
  // Sample 0 counts as soon as it is due: with a 10 s period, 25 s after it the result is 2 + 1 =
  // 3.
  return (elapsedMs - firstSampleMs_) / periodMs_ + 1;
}

void Instrument::catchUp() {
  if (processes_.empty() || !processes_.back().recording) return;
  ProcessTruth& p = processes_.back();
  const long long due = recordedBy(clock_.elapsedMs());
  if (due <= p.points) return;
  const int capacity = capacityFor(p);
  const int target = static_cast<int>(std::min<long long>(due, capacity));
  writeSamples(p, p.points, target);
  // The count has to be updated before stopRecording() below, which writes it into the header.
  p.points = target;
  nextData_ = layout_.data().next(p.lastBlock);
  if (due > capacity) stopRecording();  // memory full: the instrument ends the process
  syncParamsCopy();
}

// Keeps the samples written so far without catching up; call catchUp() first to include those due
// since. The flag is cleared before the header is written so that the real count goes in.
void Instrument::stopRecording() {
  if (processes_.empty() || !processes_.back().recording) return;
  processes_.back().recording = false;
  writeHeader(processes_.back());
  syncParamsCopy();
}

void Instrument::interruptRecording() {
  if (processes_.empty() || !processes_.back().recording) return;
  processes_.back().recording = false;
  processes_.back().interrupted = true;
  writeHeader(processes_.back());
  syncParamsCopy();
}

void Instrument::writeHeader(const ProcessTruth& p) { flash_.block(p.dirBlock) = encodeHeader(p); }

const ProcessTruth* Instrument::recording() const {
  // Only the newest process can be recording, since place() stops the previous one.
  return !processes_.empty() && processes_.back().recording ? &processes_.back() : nullptr;
}

int Instrument::livePoints() const { return processes_.empty() ? 0 : processes_.back().points; }

ParamsRecord Instrument::params() const {
  ParamsRecord r;
  r.layout = layout_;
  r.processCount = static_cast<std::uint8_t>(processes_.size());
  r.currentDir = static_cast<std::uint8_t>(currentDir_);
  r.dataMarkA = static_cast<std::uint16_t>(nextData_);
  r.byteOffset = 0;
  r.dataMarkB = static_cast<std::uint16_t>(processes_.empty() ? nextData_ : processes_.front().typeBlock);
  if (!processes_.empty()) {
    const ProcessTruth& newest = processes_.back();
    const long long used = static_cast<long long>(newest.points) * newest.sampleSize();
    // When the last block is partly filled, the mark points into it: 100 samples of 12 bytes are
    // 1200 bytes, giving offset 176. Otherwise it stays at the next free block with offset 0.
    if (used % BlockSize != 0) {
      r.dataMarkA = static_cast<std::uint16_t>(newest.lastBlock);
      r.byteOffset = static_cast<std::uint16_t>(used % BlockSize);
    }
    r.livePoints = static_cast<std::uint16_t>(newest.points);
  }
  r.tail.fill(0xFF);
  r.tail[0] = 0xD5;  // serial number 2517
  r.tail[1] = 0x09;
  r.tail[2] = 87;    // battery, percent
  // Applied last, so the patch can override any field. syncParamsCopy() still writes to the
  // lowBlock of layout_, even if the patch reports another.
  if (paramsPatch_) paramsPatch_(r);
  return r;
}

void Instrument::setParamsPatch(std::function<void(ParamsRecord&)> patch) {
  paramsPatch_ = std::move(patch);
  syncParamsCopy();
}

void Instrument::syncParamsCopy() {
  Block& b = flash_.block(layout_.lowBlock);
  b.fill(0xFF);
  const auto bytes = params().encode();
  std::copy(bytes.begin(), bytes.end(), b.begin());
}

std::uint32_t Instrument::sampleWord(const ProcessTruth& p, long long k, int value) const {
  // An index without a channel gives the all-ones word, which the display shows as dashes.
  if (value < 0 || value >= p.valuesPerSample()) return 0xFFFFFFFFu;
  // Seconds are counted from midnight of the start day and run on past 86,400 in a long process.
  const double seconds = p.start.hour * 3600.0 + p.start.minute * 60.0 + p.start.second +
                         double(k) * double(periodMilliseconds(p.period)) / 1000.0;
  return sensorWord(p.channelTypes[value], p.seed, value, k, seconds);
}

QByteArray Instrument::sampleBytes(const ProcessTruth& p, int first, int count) const {
  QByteArray out;
  out.resize(static_cast<qsizetype>(std::max(0, count)) * p.sampleSize());
  auto* at = reinterpret_cast<std::uint8_t*>(out.data());
  for (int k = first; k < first + count; ++k)
    for (int v = 0; v < p.valuesPerSample(); ++v) {
      const std::uint32_t w = sampleWord(p, k, v);
      *at++ = std::uint8_t(w);
      *at++ = std::uint8_t(w >> 8);
      *at++ = std::uint8_t(w >> 16);
      *at++ = std::uint8_t(w >> 24);
    }
  return out;
}

}  // namespace dalvo::sim
