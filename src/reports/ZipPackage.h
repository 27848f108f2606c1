// A zip container built in a temporary folder and then copied into the export's replacement
// file, so the target is never half-written. Entries are streamed from files, so a large
// report's XML never sits in memory.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "platform/WriteFailure.h"

namespace dalvo {

class FileReplacement;

class ZipPackage {
 public:
  ZipPackage();
  ~ZipPackage();

  bool valid() const { return dir_.isValid(); }
  QString scratchFolder() const { return dir_.path(); }
  // A new file in the scratch folder that becomes entry `name`; null when it cannot be created.
  QFile* addStreamedEntry(const QString& name);
  // An entry from memory; `stored`: uncompressed (the OpenDocument "mimetype" entry).
  void addEntry(const QString& name, const QByteArray& bytes, bool stored = false);

  // Writes the container and copies it into `out`. False with failure() set when a scratch
  // file could not be written (the replacement's own failures stay in it), or when `keepGoing`
  // said stop while the entries were compressed.
  bool writeInto(FileReplacement& out, const std::function<bool()>& keepGoing = {});
  const WriteFailure& failure() const { return failure_; }

 private:
  struct Entry {
    QString name;
    QByteArray bytes;
    std::unique_ptr<QFile> file;
    bool stored = false;
  };
  bool fail();

  QTemporaryDir dir_;
  std::vector<Entry> entries_;
  WriteFailure failure_;
};

// Copies the file at `path` into `out` in chunks. False with `failure` set when it cannot be read.
bool CopyFileInto(const QString& path, FileReplacement& out, WriteFailure& failure);

}  // namespace dalvo
