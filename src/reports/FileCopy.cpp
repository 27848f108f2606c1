// Scratch files copied in 1 MiB chunks.
#include "reports/FileCopy.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>

#include "platform/FileReplacement.h"

namespace dalvo {

// Reads a file in pieces and passes each one to the replacement file, setting `failure` for read
// errors but not for a failed write.
bool CopyFileInto(const QString& path, FileReplacement& out, WriteFailure& failure) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    failure = {WriteStep::Write, EIO, {}};
    return false;
  }
  QByteArray chunk;
  while (!in.atEnd()) {
    chunk = in.read(1 << 20);
    // An empty chunk alone is no error; the device's error state decides.
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
      failure = {WriteStep::Write, EIO, {}};
      return false;
    }
    if (!out.write(chunk)) return false;
  }
  return true;
}

}  // namespace dalvo
