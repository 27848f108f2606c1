// The one way the program writes a file that replaces another (settings, process files,
// exports, pictures, reports): at every moment the file holds its old or its new content,
// never an empty or partial one, and the new content is on stable storage once commit returns.
//
//   Whole buffer:  const WriteFailure f = ReplaceFile(path, bytes);
//                  if (f.failed()) tell the user WriteFailureText(f) ...
//   Streaming:     FileReplacement out(path);
//                  bool ok = out.open() && out.write(header) && out.write(rows, n);
//                  // or hand out.device() to QImage::save, QPdfWriter, QSvgGenerator, QTextStream
//                  if (!ok || !out.commit()) tell the user WriteFailureText(out.failure()) ...
//   Two files that change together: prepare() both, then commit() both; only the renames are
//   left after prepare(), so nothing else can fail between the two.
//
// Bytes go to a temporary beside the target; every write, the flush, the sync and the close are
// checked; the temporary is synced to disk, renamed over the target, and the folder is synced.
// Where the file system allows it the temporary has no name until it is complete (it is linked
// in just before the rename), so a kill or a power cut while it is written leaves nothing beside
// the target; elsewhere it is a named file with a random part, which IsReplacementTemporary
// recognises.
// Any failure removes the temporary and leaves the target as it was (after a failed folder sync
// the new content is in place but not known to be durable). The object is not thread-safe.
#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/WriteFailure.h"
#include "platform/WriteLayer.h"

class QIODevice;

namespace dalvo {

class FileReplacement {
 public:
  // `temporary`: the file the bytes go to until commit (an existing one is emptied); by default
  // a new file with a unique name beside the target.
  explicit FileReplacement(const QString& target, const QString& temporary = {});
  ~FileReplacement();  // not committed: the temporary is removed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool open();
  bool write(const char* data, qint64 size);
  bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
  // A write-only device over write(), valid from open() until commit or cancel.
  QIODevice* device();

  // Everything but the rename: pending bytes written, the file synced and closed.
  bool prepare();
  // prepare() when not done yet, then the rename over the target and the folder sync.
  bool commit();
  // Removes the temporary; the target stays as it was.
  void cancel();

  bool failed() const { return failure_.failed(); }
  const WriteFailure& failure() const { return failure_; }
  const QString& target() const { return target_; }
  // The temporary's name; empty while it is an unnamed file not yet linked in.
  const QString& temporary() const { return temporary_; }
  bool unnamed() const { return unnamed_; }
  qint64 size() const { return size_; }  // bytes written so far

 private:
  friend bool CommitTogether(FileReplacement& first, FileReplacement& second);
  bool fail(WriteStep step, int systemError);
  int createNamed();
  bool linkIn();
  bool flushBuffer();
  bool renameIntoPlace();
  bool syncFolder();

  QString target_;
  QString temporary_;
  bool uniqueTemporary_;
  bool unnamed_ = false;  // the temporary is an unnamed file; named once linked in
  writelayer::OpenFile file_;
  QByteArray buffer_;
  qint64 size_ = 0;
  enum class State { Idle, Open, Prepared, Done } state_ = State::Idle;
  WriteFailure failure_;
  std::unique_ptr<QIODevice> device_;
};

// Two files of one folder that belong together (a process's sample and parameter files): both
// prepared, then `first` and `second` renamed one right after the other and the folder synced
// once. When a step before the renames fails, neither target changes and both temporaries are
// removed. False with the failure in the object that failed.
bool CommitTogether(FileReplacement& first, FileReplacement& second);

// Replaces `target` by `bytes` in one call.
WriteFailure ReplaceFile(const QString& target, const QByteArray& bytes);

// Whether a file name is a temporary of this routine (left behind only by a crash).
bool IsReplacementTemporary(const QString& fileName);

}  // namespace dalvo
