// Export and import of one process. Files are streamed in chunks, never held whole; every
// target goes through the program's write routine, which renames it over its final name only
// when complete and on stable storage, so a failed copy never costs the user an existing
// export file or a stored process.
#include "store/ProcessExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

#include "platform/FileReplacement.h"
#include "store/ProcessStore.h"
#include "platform/IniFile.h"
#include "platform/StatusSink.h"

namespace dalvo {

namespace {

const QString kConfigSection = QStringLiteral("Config");
const QString kLastSavePath = QStringLiteral("LastSavePath");
const QString kLastReadPath = QStringLiteral("LastReadPath");
// The header keeps each length in an unsigned 32-bit field, so 4294967295 bytes is the most one
// file of the pair may have. ExportProcess compares against this before it narrows a length to
// quint32.
constexpr qint64 kMaxStoredLength = 0xFFFFFFFFLL;

TransferResult failed(TransferFailure failure, const MessagePair& message, const QString& detail) {
  TransferResult r;
  r.failure = failure;
  r.message = message;
  r.detail = detail;
  return r;
}

// Message and detail are both empty, so text() is empty here just as on success; only the failure
// value or ok() tells the two apart.
TransferResult cancelled() { return failed(TransferFailure::Cancelled, {"", ""}, {}); }

QString colonPath(const QString& path) { return QStringLiteral(": ") + path; }

enum class CopyOutcome { Ok, ShortRead, ShortWrite, Cancelled };

// Bytes copied so far of all the parts of one transfer, told to its progress callback.
struct CopyCount {
  // Held by reference: the callback must outlive the count, which it does while the count is a
  // local of the function that was handed the callback.
  const TransferProgress& progress;
  qint64 total = 0;
  // Runs on across both parts instead of restarting. With 600 and 8000 bytes the callback sees 0,
  // 600 and 4696 of 8600; it is never called with the full total, because it is asked only while
  // bytes remain.
  qint64 done = 0;
};

// Copies exactly `count` bytes in chunks of at most kExportChunk.
CopyOutcome copyChunks(QIODevice& from, QIODevice& to, qint64 count, CopyCount& copied) {
  char buffer[kExportChunk];
  while (count > 0) {
    // Asked before every chunk, so a cancel takes effect after at most one more chunk. An empty
    // callback means the copy cannot be cancelled.
    if (copied.progress && !copied.progress(copied.done, copied.total)) return CopyOutcome::Cancelled;
    const qint64 want = std::min(count, kExportChunk);
    const qint64 got = from.read(buffer, want);
    // Whatever arrived is written before the short read is judged, so a failed write wins when
    // both happen in one chunk. A read error gives -1, skips the write and ends as ShortRead.
    if (got > 0 && to.write(buffer, got) != got) return CopyOutcome::ShortWrite;
    if (got != want) return CopyOutcome::ShortRead;
    count -= got;
    copied.done += got;
  }
  return CopyOutcome::Ok;
}

bool openForReading(QFile& file, const QString& path) {
  file.setFileName(path);
  return file.open(QIODevice::ReadOnly);
}

QString withTrailingSeparator(QString folder) {
  // Converted first, so that the test below has one kind of separator to look for. On Windows
  // "C:/Data" becomes "C:\Data\", while the root "C:/" becomes "C:\" and gets no second separator.
  folder = QDir::toNativeSeparators(folder);
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  return folder;
}

QString folderOf(const QString& file) { return withTrailingSeparator(QFileInfo(file).absolutePath()); }

}  // namespace

// Tests the shape alone: "240131_0915" passes, and so does "999999_9999", since no calendar check
// is made.
bool IsProcessBaseName(const QByteArray& name) {
  if (name.size() != kExportBaseNameLength) return false;
  for (int i = 0; i < kExportBaseNameLength; ++i) {
    const char c = name[i];
    if (i == 6 ? c != '_' : (c < '0' || c > '9')) return false;
  }
  return true;
}

// Each file is closed again at the end of its turn, so success only describes this moment;
// ExportProcess opens both anew and reports its own failures. The parameter file comes first and
// is the one named when neither opens.
TransferResult CheckExportSources(const QString& iniPath) {
  const QString binPath = SampleFilePath(iniPath);
  for (const QString& path : {iniPath, binPath}) {
    QFile file;
    if (!openForReading(file, path))
      return failed(TransferFailure::SourceNotOpened, kCantReadDataFile, QFileInfo(path).absoluteFilePath());
  }
  TransferResult r;
  r.paramsPath = iniPath;
  r.samplesPath = binPath;
  r.baseName = QFileInfo(iniPath).completeBaseName();
  return r;
}

TransferResult ExportProcess(const QString& iniPath, const QString& targetPath, StatusSink* status,
                             const TransferProgress& progress) {
  // Both sources are opened before the target is touched, so a pair with a missing half fails
  // without creating anything.
  const QString binPath = SampleFilePath(iniPath);
  QFile params, samples;
  if (!openForReading(params, iniPath))
    return failed(TransferFailure::SourceNotOpened, kCantReadDataFile, QFileInfo(iniPath).absoluteFilePath());
  if (!openForReading(samples, binPath))
    return failed(TransferFailure::SourceNotOpened, kCantReadDataFile, QFileInfo(binPath).absoluteFilePath());

  // The name field carries the process's name; a file the importer would refuse is not written.
  const QString fileName = QFileInfo(iniPath).fileName();
  // Characters outside Latin-1 turn into '?' here, which IsProcessBaseName then refuses, so the
  // header receives plain digits and '_' only.
  const QByteArray baseName = fileName.left(kExportBaseNameLength).toLatin1();
  if (!IsProcessFileName(fileName, QStringLiteral("ini")) || !IsProcessBaseName(baseName))
    return failed(TransferFailure::NotProcessFile, kNotProcessFile, QFileInfo(iniPath).absoluteFilePath());

  // Saving over a file of the pair itself would replace the process with its own export.
  const QString targetFile = QFileInfo(targetPath).canonicalFilePath();
  const bool ontoSource = !targetFile.isEmpty() && (targetFile == QFileInfo(iniPath).canonicalFilePath() ||
                                                    targetFile == QFileInfo(binPath).canonicalFilePath());
  // open() is not reached when the target is one of the sources. From here on every early return
  // leaves the replacement uncommitted, which is what keeps an existing export file as it was.
  FileReplacement target(targetPath);
  if (ontoSource || !target.open())
    return failed(TransferFailure::TargetNotCreated, kCantCreateFile, {});
  if (status) status->showStatus(kSavingFile.text() + targetPath + QLatin1Char('"'));

  // Lengths are taken now: a recording process may grow while it is copied, and the file
  // then holds the samples that were there when the export began.
  const qint64 paramsLength = params.size();
  const qint64 samplesLength = samples.size();
  if (paramsLength > kMaxStoredLength) return failed(TransferFailure::ReadFailed, kCantReadDataFile, fileName);
  if (samplesLength > kMaxStoredLength) return failed(TransferFailure::ReadFailed, kCantReadDataFile, binPath);

  // Zero filling supplies the 5 bytes after the 11-character name. The lengths follow at offsets
  // 16 and 20: a parameter file of 600 bytes is stored as 58 02 00 00.
  char header[kExportHeaderSize] = {};
  std::copy(baseName.begin(), baseName.end(), header);
  qToLittleEndian<quint32>(quint32(paramsLength), header + kExportNameField);
  qToLittleEndian<quint32>(quint32(samplesLength), header + kExportNameField + 4);
  const TransferResult writeFailed = failed(TransferFailure::WriteFailed, kCantCreateFile, colonPath(targetPath));
  if (!target.write(header, kExportHeaderSize)) return writeFailed;

  CopyCount copied{progress, paramsLength + samplesLength};
  switch (copyChunks(params, *target.device(), paramsLength, copied)) {
    case CopyOutcome::ShortRead: return failed(TransferFailure::ReadFailed, kCantReadDataFile, fileName);
    case CopyOutcome::ShortWrite: return writeFailed;
    case CopyOutcome::Cancelled: return cancelled();
    case CopyOutcome::Ok: break;
  }
  // The samples follow the parameters with nothing between them; the importer finds the boundary
  // from the first length alone, so this order is part of the format.
  switch (copyChunks(samples, *target.device(), samplesLength, copied)) {
    case CopyOutcome::ShortRead: return failed(TransferFailure::ReadFailed, kCantReadDataFile, binPath);
    case CopyOutcome::ShortWrite: return writeFailed;
    case CopyOutcome::Cancelled: return cancelled();
    case CopyOutcome::Ok: break;
  }
  if (!target.commit()) return writeFailed;

  TransferResult r;
  r.baseName = QString::fromLatin1(baseName);
  r.paramsPath = iniPath;
  r.samplesPath = binPath;
  return r;
}

TransferResult ImportProcess(const QString& sourcePath, const QString& dataDir, StatusSink* status,
                             const TransferProgress& progress) {
  QFile source;
  if (!openForReading(source, sourcePath))
    return failed(TransferFailure::SourceNotOpened, kFileDamaged, colonPath(sourcePath));
  if (status) status->showStatus(kOpeningFile.text() + QStringLiteral(" \"") + sourcePath + QLatin1Char('"'));

  const TransferResult damaged = failed(TransferFailure::Damaged, kFileDamaged, colonPath(sourcePath));
  char header[kExportHeaderSize];
  if (source.read(header, kExportHeaderSize) != kExportHeaderSize) return damaged;
  const QByteArray baseName(header, kExportBaseNameLength);
  if (!IsProcessBaseName(baseName)) return damaged;
  // Widened to 64 bits before they are added, so two lengths near the 32-bit limit cannot wrap
  // around and match a small file.
  const qint64 paramsLength = qFromLittleEndian<quint32>(header + kExportNameField);
  const qint64 samplesLength = qFromLittleEndian<quint32>(header + kExportNameField + 4);
  // Equality refuses a truncated file and one with extra bytes alike: lengths 600 and 8000 require
  // exactly 8624 bytes.
  if (source.size() != kExportHeaderSize + paramsLength + samplesLength) return damaged;

  // The name field is digits and '_' only, so both targets lie directly in dataDir.
  const QString base = QString::fromLatin1(baseName);
  const QString paramsPath = dataDir + QLatin1Char('/') + base + QStringLiteral(".ini");
  const QString samplesPath = SampleFilePath(paramsPath);
  // Done only after all header checks, so a damaged file does not even leave a new folder behind.
  QDir().mkpath(dataDir);
  FileReplacement params(paramsPath), samples(samplesPath);
  if (!params.open()) return failed(TransferFailure::WriteFailed, kCantCreateFile, colonPath(paramsPath));
  if (!samples.open()) return failed(TransferFailure::WriteFailed, kCantCreateFile, colonPath(samplesPath));

  struct Part {
    FileReplacement& target;
    qint64 length;
  };
  CopyCount copied{progress, paramsLength + samplesLength};
  // The source is read straight through without seeking, so the parts must stand in the order in
  // which the file holds them.
  for (const Part& part : {Part{params, paramsLength}, Part{samples, samplesLength}}) {
    switch (copyChunks(source, *part.target.device(), part.length, copied)) {
      // Leaving the loop early commits neither target, even when the parameter part is already
      // fully copied; the stored pair stays.
      case CopyOutcome::Cancelled: return cancelled();
      case CopyOutcome::ShortRead: return failed(TransferFailure::ReadFailed, kFileDamaged, sourcePath);
      case CopyOutcome::ShortWrite:
        return failed(TransferFailure::WriteFailed, kCantCreateFile, colonPath(part.target.target()));
      case CopyOutcome::Ok: break;
    }
  }
  // Both are complete on disk before either replaces the stored file, so a full disk cannot
  // leave a new sample file beside the old parameter file. The sample file goes first, as in
  // every store write.
  if (!CommitTogether(samples, params)) {
    // The sample file is asked first; if it did not fail, the parameter file is the one named.
    const FileReplacement& failedOne = samples.failed() ? samples : params;
    return failed(TransferFailure::WriteFailed, kCantCreateFile, colonPath(failedOne.target()));
  }

  TransferResult r;
  r.baseName = base;
  r.paramsPath = paramsPath;
  r.samplesPath = samplesPath;
  return r;
}

// A stored folder that has since been removed or is not a folder gives way to `fallback`, which is
// itself used without checking that it exists.
QString DialogFolder(const QString& stored, const QString& fallback) {
  const QString folder = QDir::fromNativeSeparators(stored);
  const bool usable = !folder.isEmpty() && QFileInfo(folder).isDir();
  return withTrailingSeparator(usable ? folder : fallback);
}

QString RememberedFolder(const IniFile& settings, const QString& key, const QString& fallback) {
  return DialogFolder(settings.readString(kConfigSection, key), fallback);
}

bool RememberFolder(IniFile& settings, const QString& key, const QString& chosenFile) {
  // The path is made absolute first, so the entry does not depend on the working directory of a
  // later run.
  return settings.writeString(kConfigSection, key, folderOf(chosenFile));
}

DialogStart ExportDialogStart(const IniFile& settings, const QString& fallback, const QString& iniPath) {
  return {RememberedFolder(settings, kLastSavePath, fallback),
          QFileInfo(iniPath).completeBaseName() + QLatin1String(kExportExtension)};
}

DialogStart ImportDialogStart(const IniFile& settings, const QString& fallback) {
  DialogStart start{RememberedFolder(settings, kLastReadPath, fallback), {}};
  // Sorting by name puts YYMMDD_hhmm names in order of time within a century, so the dialog
  // proposes the earliest export.
  const QStringList found = QDir(start.folder).entryList({QStringLiteral("*") + QLatin1String(kExportExtension)},
                                                         QDir::Files, QDir::Name);
  start.fileName = found.isEmpty() ? QStringLiteral(".") : found.first();
  return start;
}

// Saving and opening keep separate keys, so choosing a folder in one dialog does not move the
// other.
bool RememberSaveFolder(IniFile& settings, const QString& chosenFile) {
  return RememberFolder(settings, kLastSavePath, chosenFile);
}

bool RememberReadFolder(IniFile& settings, const QString& chosenFile) {
  return RememberFolder(settings, kLastReadPath, chosenFile);
}

}  // namespace dalvo
