// Temporary, checked writes, sync, rename, folder sync. Small writes are gathered in a buffer so
// that a picture or report written a few bytes at a time costs few system calls.
#include "platform/FileReplacement.h"

#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace dalvo {

namespace {

// Collects bytes in a temporary and then puts it in place of the target. open() creates the
// temporary, write() and the device over it fill a 64 KB buffer that spills into it, prepare()
// flushes, syncs, names it if needed and closes it, and commit() adds the rename and the folder
// sync. The state only moves forward, from Idle to Done, so an object serves one replacement. A
// failing step cancels and is recorded; a failed folder sync is only recorded, as the target is
// already replaced by then.
constexpr qsizetype kBufferSize = 64 * 1024;
constexpr int kUniqueNameAttempts = 100;
const QLatin1String kTemporaryMarker(".~");
constexpr int kTemporarySuffixLength = 6;

QString uniqueSuffix() {
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString s = kTemporaryMarker;
  // sizeof counts the closing null, so 37 - 1 = 36 and bounded() yields 0 to 35, the indexes of
  // the real characters.
  for (int i = 0; i < kTemporarySuffixLength; ++i)
    s += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
  return s;
}

// A link is followed, so that the file it points to is replaced and the link stays.
QString resolvedTarget(const QString& target) {
  const QFileInfo info(target);
  return info.isSymLink() ? info.symLinkTarget() : target;
}

class ReplacementDevice final : public QIODevice {
 public:
  explicit ReplacementDevice(FileReplacement& owner) : owner_(owner) {}

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override { return owner_.write(data, size) ? size : -1; }

 private:
  FileReplacement& owner_;
};

}  // namespace

FileReplacement::FileReplacement(const QString& target, const QString& temporary)
    : target_(resolvedTarget(target)), temporary_(temporary), uniqueTemporary_(temporary.isEmpty()) {
  // The failure names the path the caller gave, even when target_ is where a link leads.
  failure_.path = target;
}

FileReplacement::~FileReplacement() {
  if (state_ != State::Done) cancel();
}

bool FileReplacement::fail(WriteStep step, int systemError) {
  cancel();
  failure_.step = step;
  failure_.systemError = systemError;
  return false;
}

bool FileReplacement::open() {
  if (state_ != State::Idle) return false;
  int error = 0;
  if (uniqueTemporary_) {
    error = writelayer::createUnnamedFile(target_, file_);
    unnamed_ = error == 0;
    if (error == writelayer::kUnnamedUnsupported) error = createNamed();
  } else {
    error = writelayer::createFile(temporary_, true, target_, file_);
  }
  if (error) return fail(WriteStep::Open, error);
  state_ = State::Open;
  buffer_.reserve(kBufferSize);
  device_ = std::make_unique<ReplacementDevice>(*this);
  device_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return true;
}

int FileReplacement::createNamed() {
  int error = 0;
  for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
    temporary_ = target_ + uniqueSuffix();
    error = writelayer::createFile(temporary_, false, target_, file_);
    if (error != EEXIST) break;
  }
  return error;
}

// The unnamed temporary gets its unique name beside the target; only the rename is left then.
bool FileReplacement::linkIn() {
  int error = 0;
  for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
    temporary_ = target_ + uniqueSuffix();
    error = writelayer::linkUnnamed(file_, temporary_);
    if (error != EEXIST) break;
  }
  if (error) {
    // unnamed_ is still true and no name is kept, so cancel() removes nothing: the last name tried
    // may belong to another file.
    temporary_.clear();
    return fail(WriteStep::Link, error);
  }
  unnamed_ = false;
  return true;
}

QIODevice* FileReplacement::device() { return device_.get(); }

bool FileReplacement::flushBuffer() {
  if (buffer_.isEmpty()) return true;
  qint64 written = 0;
  const int error = writelayer::writeAll(file_, buffer_.constData(), buffer_.size(), written);
  buffer_.clear();
  return error ? fail(WriteStep::Write, error) : true;
}

bool FileReplacement::write(const char* data, qint64 size) {
  if (state_ != State::Open) return false;
  size_ += size;
  // Example with 60 KB waiting: 4 KB more fill the buffer to 64 KB and flush it; 10 KB more flush
  // the 60 and then wait alone; 100 KB more flush the 60 and go to the file directly. The buffer
  // is emptied before a direct write, or the bytes would change order.
  if (buffer_.size() + size <= kBufferSize) {
    buffer_.append(data, size);
    return buffer_.size() < kBufferSize || flushBuffer();
  }
  if (!flushBuffer()) return false;
  if (size < kBufferSize) {
    buffer_.append(data, size);
    return true;
  }
  qint64 written = 0;
  const int error = writelayer::writeAll(file_, data, size, written);
  return error ? fail(WriteStep::Write, error) : true;
}

bool FileReplacement::prepare() {
  if (state_ == State::Prepared) return true;
  if (state_ != State::Open || !flushBuffer()) return false;
  // Synced before linkIn(), so that an unnamed temporary appears in the folder only with its
  // content on the disk.
  if (const int error = writelayer::syncFile(file_)) return fail(WriteStep::SyncFile, error);
  if (unnamed_ && !linkIn()) return false;
  if (const int error = writelayer::closeFile(file_)) return fail(WriteStep::Close, error);
  if (device_) device_->close();
  state_ = State::Prepared;
  return true;
}

bool FileReplacement::renameIntoPlace() {
  if (const int error = writelayer::renameOver(temporary_, target_)) return fail(WriteStep::Rename, error);
  state_ = State::Done;
  return true;
}

bool FileReplacement::syncFolder() {
  if (const int error = writelayer::syncFolder(QFileInfo(target_).absolutePath())) {
    failure_.step = WriteStep::SyncFolder;
    failure_.systemError = error;
    return false;
  }
  return true;
}

bool FileReplacement::commit() { return prepare() && renameIntoPlace() && syncFolder(); }

bool CommitTogether(FileReplacement& first, FileReplacement& second) {
  if (!first.prepare()) {
    second.cancel();
    return false;
  }
  if (!second.prepare()) {
    first.cancel();
    return false;
  }
  // Both temporaries are complete by now; if this rename fails, both targets are still as they
  // were.
  if (!first.renameIntoPlace()) {
    second.cancel();
    return false;
  }
  return second.renameIntoPlace() && second.syncFolder();
}

void FileReplacement::cancel() {
  if (state_ == State::Done) return;
  // Closed but not destroyed: a write failing inside the device's own writeData leads here while
  // the device is still in use.
  if (device_) device_->close();
  buffer_.clear();
  writelayer::closeFile(file_);
  // An unnamed temporary vanishes with its descriptor.
  if (state_ != State::Idle && !unnamed_ && !temporary_.isEmpty()) writelayer::removeFile(temporary_);
  state_ = State::Done;
}

WriteFailure ReplaceFile(const QString& target, const QByteArray& bytes) {
  FileReplacement file(target);
  if (file.open() && file.write(bytes)) file.commit();
  return file.failure();
}

bool IsReplacementTemporary(const QString& fileName) {
  // Must match what uniqueSuffix() makes: "a.ini.~k3x9q0" is recognised, a temporary named by the
  // caller only if it has this form.
  static const QRegularExpression pattern(QStringLiteral("\\.~[a-z0-9]{%1}$").arg(kTemporarySuffixLength));
  return pattern.match(fileName).hasMatch();
}

}  // namespace dalvo
