// The one buffered writer of an exported XML part: the XML writer's many small writes and the
// bytes a writer appends itself gather in memory and reach the part's file in large writes.
#pragma once
#include <QByteArray>
#include <QIODevice>

class QFile;

namespace dalvo {

class XmlPartSink final : public QIODevice {
 public:
  // `file` stays open for writing while the sink is in use.
  explicit XmlPartSink(QFile& file);

  // Bytes appended here follow whatever was written before them; call spill() afterwards.
  QByteArray& pending() { return pending_; }
  // Writes the pending bytes to the file once they fill a chunk; false once a write failed.
  bool spill();
  // Writes every pending byte; false once a write failed.
  bool flushAll();
  bool failed() const { return failed_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool writeOut();

  QFile& file_;
  QByteArray pending_;
  bool failed_ = false;
};

}  // namespace dalvo
