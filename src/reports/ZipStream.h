// A zip container written front to back straight into the export's replacement file: whole
// entries from memory, and one entry at a time deflated as its bytes are made (its sizes and
// checksum follow it in a data descriptor), then the central directory. A long report's XML
// never sits in memory or in a scratch file, and the target is only replaced once the export
// commits, so a cancel or a full disk keeps the old file.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <vector>
#include <zlib.h>

namespace dalvo {

class FileReplacement;

class ZipStream {
 public:
  explicit ZipStream(FileReplacement& out);
  ~ZipStream();
  ZipStream(const ZipStream&) = delete;
  ZipStream& operator=(const ZipStream&) = delete;

  // A whole entry; `stored`: uncompressed (the OpenDocument "mimetype" entry, which comes first).
  bool addEntry(const QByteArray& name, QByteArrayView bytes, bool stored = false);
  // Starts a deflated entry whose bytes then come through write(); the next entry or finish()
  // ends it.
  bool beginEntry(const QByteArray& name);
  bool write(QByteArrayView bytes);
  // Ends the open entry and writes the central directory. Every call is false once a write failed.
  bool finish();

 private:
  struct Entry {
    QByteArray name;
    bool stored = false;
    bool described = false;  // sizes and checksum in a data descriptor after the data
    quint32 crc = 0;
    quint64 compressed = 0, size = 0, offset = 0;
  };
  bool endEntry();
  bool deflateInto(QByteArrayView bytes, int flush);
  bool localHeader(const Entry& entry);
  bool put(QByteArrayView bytes);
  bool fail();

  FileReplacement& out_;
  quint16 dosTime_ = 0, dosDate_ = 0;
  z_stream zlib_{};
  bool zlibReady_ = false;
  bool open_ = false;  // an entry is being streamed
  bool ok_ = true;
  quint64 written_ = 0;
  std::vector<Entry> entries_;
  QByteArray packed_;
};

}  // namespace dalvo
