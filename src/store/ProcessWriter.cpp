// The writer contract of the store. Replacement uses rename-over so that at every moment the
// store holds either the old or the new file of each kind, never a missing or torn one.
#include "store/ProcessWriter.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>

#include "model/DateTime.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "store/ParameterKeys.h"
#include "store/ProcessStore.h"

namespace dalvo {

namespace {

using namespace params;

const MessagePair kNewProcess{"Новый процесс. Считан ", "New process. Downloaded "};

QString key(const char* name) { return QString::fromLatin1(name); }
QString two(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

bool renameOver(const QString& from, const QString& to) {
  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
  return !ec;
}

}  // namespace

ProcessPaths ProcessPaths::forBase(const QString& dataDir, const QString& baseName) {
  const QString base = QDir(dataDir).filePath(baseName);
  return {base + QStringLiteral(".i"), base + QStringLiteral(".b"), base + QStringLiteral(".ini"),
          base + QStringLiteral(".bin")};
}

QString NewProcessComment(double savedAt) {
  return kNewProcess.text() + formatDateTime("d.mm.yyyy, hh:mm", savedAt);
}

ProcessWriter::ProcessWriter(ProcessPaths paths) : paths_(std::move(paths)) {
  QFile::remove(paths_.temporaryParams);  // a leftover of an earlier, interrupted pass
  params_ = std::make_unique<IniFile>(paths_.temporaryParams);
}

ProcessWriter::~ProcessWriter() {
  if (!finished_) cancel();
}

bool ProcessWriter::writeProcessKeys(const ProcessRecord& r) {
  IniFile& ini = *params_;
  const DateTimeFields& s = r.startFields;
  bool ok = ini.writeString(kProcessSection, key(kStartTime), two(s.hour) + ':' + two(s.minute) + ':' + two(s.second));
  ok &= ini.writeString(kProcessSection, key(kStartDay), QString::number(s.day));
  ok &= ini.writeString(kProcessSection, key(kStartMonth), QString::number(s.month));
  ok &= ini.writeString(kProcessSection, key(kStartYear), QString::number(s.year));
  if (r.stopState == StopState::Recording) {
    ok &= ini.writeString(kProcessSection, key(kStopTime), key(kRecordingStopTime));
  } else {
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
    if (slot.number == 0) break;
    QString value = QString::number(slot.mask);
    for (int j = 0; j < SensorsPerAdapter && slot.codes[j] < NoSensorCode; ++j) value += ',' + QString::number(slot.codes[j]);
    ok &= params_->writeString(kProcessSection, adapterKey(slot.number), value);
  }
  return ok;
}

bool ProcessWriter::createSamples() {
  samples_.close();
  samples_.setFileName(paths_.temporarySamples);
  return samples_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool ProcessWriter::appendSamples(const char* data, qint64 size) {
  return samples_.isOpen() && samples_.write(data, size) == size;
}

bool ProcessWriter::complete(double savedAt) {
  if (!samples_.isOpen() && !createSamples()) {  // a process without samples still gets its file
    cancel();
    return false;
  }
  const bool flushed = samples_.flush();
  samples_.close();
  // The comment goes into the temporary first, so that nothing can fail between the two
  // renames and leave a new sample file beside the old parameter file.
  QString comment;
  if (QFileInfo::exists(paths_.params)) comment = IniFile(paths_.params).readString(kNoteSection, key(kComment));
  if (comment.isEmpty()) comment = EncodeComment(NewProcessComment(savedAt));
  if (!flushed || samples_.error() != QFileDevice::NoError || !QFileInfo::exists(paths_.temporaryParams) ||
      !params_->writeString(kNoteSection, key(kComment), comment) ||
      !renameOver(paths_.temporarySamples, paths_.samples) || !renameOver(paths_.temporaryParams, paths_.params)) {
    cancel();
    return false;
  }
  finished_ = true;
  return true;
}

void ProcessWriter::cancel() {
  samples_.close();
  QFile::remove(paths_.temporarySamples);
  QFile::remove(paths_.temporaryParams);
  finished_ = true;
}

ProcessExtender::OpenResult ProcessExtender::open(const QString& binPath, qint64 storedPoint, qint64 rowBytes) {
  close();
  file_.setFileName(binPath);
  if (!QFileInfo::exists(binPath) || !file_.open(QIODevice::ReadWrite)) return OpenResult::CannotOpen;
  size_ = file_.size();
  if (size_ != storedPoint * rowBytes || !file_.seek(size_)) {
    close();
    return OpenResult::LengthMismatch;
  }
  return OpenResult::Ok;
}

bool ProcessExtender::append(const char* data, qint64 size) {
  if (!file_.isOpen() || file_.write(data, size) != size || !file_.flush()) return false;
  size_ += size;
  return true;
}

void ProcessExtender::close() { file_.close(); }

bool WriteStoredPoint(const QString& iniPath, qint64 point) {
  return IniFile(iniPath).writeInteger(kProcessSection, key(kPoint), int(point));
}

long long PeriodSeconds(double days) { return static_cast<long long>(days * 86400.0 + 0.5); }

}  // namespace dalvo
