// The writer contract of the store. Replacement uses rename-over so that at every moment the
// store holds either the old or the new file of each kind, never a missing or torn one.
#include "store/ProcessWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/DateTime.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "store/PairCommit.h"
#include "store/ParameterKeys.h"
#include "store/ProcessStore.h"

namespace dalvo {

namespace {

using namespace params;

// Stores processes in two ways. ProcessWriter builds a new pair: the keys gather in memory, the
// samples go to a temporary file, and complete() commits both, while any failure on the way
// cancels the writer and keeps the reason. ProcessExtender instead appends rows directly to an
// existing sample file, where the order is open, append, sync and only then WriteStoredPoint. Both
// report through a WriteFailure that holds the last failure.
const MessagePair kNewProcess{"Новый процесс. Считан ", "New process. Downloaded "};

QString key(const char* name) { return QString::fromLatin1(name); }
QString two(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

}  // namespace

ProcessPaths ProcessPaths::forBase(const QString& dataDir, const QString& baseName) {
  const QString base = QDir(dataDir).filePath(baseName);
  return {base + QStringLiteral(".ini"), base + QStringLiteral(".bin")};
}

QString NewProcessComment(double savedAt) {
  return kNewProcess.text() + formatDateTime("d.mm.yyyy, hh:mm", savedAt);
}

// The parameter keys are gathered in memory and reach the disk once, in complete().
ProcessWriter::ProcessWriter(ProcessPaths paths) : paths_(std::move(paths)), params_(IniFile::fromBytes({})) {}

ProcessWriter::~ProcessWriter() {
  if (!finished_) cancel();
}

bool ProcessWriter::writeProcessKeys(const ProcessRecord& r) {
  IniFile& ini = *params_;
  const DateTimeFields& s = r.startFields;
  bool ok = ini.writeString(kProcessSection, key(kStartTime), two(s.hour) + ':' + two(s.minute) + ':' + two(s.second));
  // Combining with &= still runs the write on its right, so one failed key does not keep the later
  // ones from being set.
  ok &= ini.writeString(kProcessSection, key(kStartDay), QString::number(s.day));
  ok &= ini.writeString(kProcessSection, key(kStartMonth), QString::number(s.month));
  ok &= ini.writeString(kProcessSection, key(kStartYear), QString::number(s.year));
  if (r.stopState == StopState::Recording) {
    // No stop date is written with it; ProcessListLine() then ends its line at this text.
    ok &= ini.writeString(kProcessSection, key(kStopTime), key(kRecordingStopTime));
  } else {
    // With point 0 or 1 the stop time equals the start.
    const double stop = LastSampleTime(r.start, r.period, int(r.point));
    const DateTimeFields f = decodeDateTime(stop);
    ok &= ini.writeString(kProcessSection, key(kStopTime), formatDateTime("hh:mm:ss", stop));
    ok &= ini.writeString(kProcessSection, key(kStopDay), QString::number(f.day));
    ok &= ini.writeString(kProcessSection, key(kStopMonth), QString::number(f.month));
    ok &= ini.writeString(kProcessSection, key(kStopYear), QString::number(f.year));
  }
  ok &= ini.writeInteger(kProcessSection, key(kPoint), int(r.point));
  ok &= ini.writeString(kProcessSection, key(kPeriod), PeriodText(r.period));
  return ok;
}

bool ProcessWriter::writeAdapterKeys(const ProcessRecord& r) {
  bool ok = true;
  for (const AdapterSlot& slot : r.layout.adapters) {
    // The first slot numbered 0 ends the list; slots after it are not written.
    if (slot.number == 0) break;
    QString value = QString::number(slot.mask);
    // The index is tested before the code is read, so a full adapter stops at its last sensor. A
    // mask of 0 with codes 1 and 2 before the first "no sensor" gives "0,1,2".
    for (int j = 0; j < SensorsPerAdapter && slot.codes[j] < NoSensorCode; ++j) value += ',' + QString::number(slot.codes[j]);
    ok &= params_->writeString(kProcessSection, adapterKey(slot.number), value);
  }
  return ok;
}

// Always returns false, so callers can chain it after || and return the result directly.
bool ProcessWriter::failWith(const WriteFailure& failure) {
  failure_ = failure;
  cancel();
  return false;
}

bool ProcessWriter::createSamples() {
  // Makes the writer usable again after a cancel or a failure, which both set the flag.
  finished_ = false;
  samples_ = std::make_unique<FileReplacement>(paths_.samples, QString(), LinkPolicy::Refuse);
  return samples_->open() || failWith(samples_->failure());
}

bool ProcessWriter::appendSamples(const char* data, qint64 size) {
  // Without an earlier createSamples() this returns false and leaves failure() unchanged.
  return samples_ && (samples_->write(data, size) || failWith(samples_->failure()));
}

bool ProcessWriter::complete(double savedAt) {
  // A writer that completed, failed or was cancelled cannot commit until createSamples() starts it
  // again.
  if (finished_) return false;
  if (!samples_ && !createSamples()) return false;  // a process without samples still gets its file
  QString comment;
  // Read before the commit replaces the old file. The text stays in its stored form and is written
  // back as it is; only a newly made comment goes through EncodeComment().
  if (QFileInfo::exists(paths_.params)) comment = IniFile(paths_.params).readString(kNoteSection, key(kComment));
  if (comment.isEmpty()) comment = EncodeComment(NewProcessComment(savedAt));
  params_->writeString(kNoteSection, key(kComment), comment);
  FileReplacement params(paths_.params, QString(), LinkPolicy::Refuse);
  if (!params.open() || !params.write(params_->contents())) return failWith(params.failure());
  // The sample file first: a parameter file never stands beside samples older than it.
  WriteFailure failure;
  if (!CommitPair(*samples_, params, failure)) return failWith(failure);
  finished_ = true;
  return true;
}

void ProcessWriter::cancel() {
  if (samples_) samples_->cancel();
  // Keeps the destructor from cancelling a second time.
  finished_ = true;
}

ProcessExtender::~ProcessExtender() { close(); }

bool ProcessExtender::fail(WriteStep step, int systemError) {
  failure_.step = step;
  failure_.systemError = systemError;
  return false;
}

ProcessExtender::OpenResult ProcessExtender::open(const QString& binPath, qint64 storedPoint, qint64 rowBytes) {
  close();
  failure_ = WriteFailure{};
  failure_.path = binPath;
  if (!QFileInfo(binPath).isFile() || writelayer::openForAppend(binPath, file_, size_) != 0) return OpenResult::CannotOpen;
  // Any other length means that Point and the rows disagree, and appended rows would land at the
  // wrong sample index. With 8 values a row is 32 bytes, so a Point of 100 needs exactly 3200
  // bytes.
  if (size_ != storedPoint * rowBytes) {
    close();
    return OpenResult::LengthMismatch;
  }
  return OpenResult::Ok;
}

bool ProcessExtender::append(const char* data, qint64 size) {
  if (!file_.isOpen()) return fail(WriteStep::Open, EBADF);
  qint64 written = 0;
  if (const int error = writelayer::writeAll(file_, data, size, written)) {
    // size_ still holds the length before this call, since it grows only after a full write, so
    // cutting back to it removes just the partial rows.
    if (written > 0) writelayer::truncateFile(file_, size_);
    return fail(WriteStep::Write, error);
  }
  size_ += size;
  return true;
}

bool ProcessExtender::sync() {
  // With no file open there is nothing to force out, which counts as success.
  if (!file_.isOpen()) return true;
  const int error = writelayer::syncFile(file_);
  return error == 0 || fail(WriteStep::SyncFile, error);
}

void ProcessExtender::close() { writelayer::closeFile(file_); }

WriteFailure WriteStoredPoint(const QString& iniPath, qint64 point) {
  IniFile params(iniPath);
  return params.writeInteger(kProcessSection, key(kPoint), int(point)) ? WriteFailure{} : params.lastWriteFailure();
}

// The cast truncates, so adding a half rounds periods that are not negative: 0.00011574 days is
// 9.999936 s and gives 10.
long long PeriodSeconds(double days) { return static_cast<long long>(days * 86400.0 + 0.5); }

}  // namespace dalvo
