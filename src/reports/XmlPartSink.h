// The one buffered writer of an exported XML part: the XML writer's many small writes and the
// bytes a writer appends itself gather in memory and go on to the part's destination (the
// deflated entry of a zip container) in large chunks.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <functional>

namespace dalvo {

class XmlPartSink final : public QIODevice {
 public:
  // `write` takes each chunk on to the part's destination; false when that failed.
  explicit XmlPartSink(std::function<bool(QByteArrayView)> write);

  // Bytes appended here follow whatever was written before them; call spill() afterwards.
  QByteArray& pending() { return pending_; }
  // Hands the pending bytes on once they fill a chunk; false once a write failed.
  bool spill();
  // Writes every pending byte; false once a write failed.
  bool flushAll();
  bool failed() const { return failed_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool writeOut();

  std::function<bool(QByteArrayView)> write_;
  QByteArray pending_;
  bool failed_ = false;
};

}  // namespace dalvo
