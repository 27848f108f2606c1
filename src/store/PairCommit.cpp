// The commit record: written through the write routine (so it is either absent or whole),
// synced with its folder before the first rename, removed after the last one.
#include "store/PairCommit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/WriteLayer.h"
#include "store/ProcessStore.h"

namespace dalvo {

namespace {

const QLatin1String kRecordName("Commit.rec");
constexpr char kFirstLine[] = "Dalvo pair commit 1";
constexpr char kLastLine[] = "end";
// A record names two files; anything longer is not one.
constexpr qint64 kMaxRecordSize = 4096;

struct Rename {
  QString temporary, target;  // names in the Data folder
};

QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }

QByteArray recordText(const Rename& samples, const Rename& params) {
  QByteArray text = QByteArray(kFirstLine) + "\r\n";
  for (const Rename& r : {samples, params}) text += r.temporary.toLatin1() + '\t' + r.target.toLatin1() + "\r\n";
  return text + kLastLine + "\r\n";
}

// Only names this program gives: a process file and a private temporary of exactly that file.
bool isOwnRename(const Rename& r) {
  const bool processFile = IsProcessFileName(r.target, QStringLiteral("bin")) || IsProcessFileName(r.target, QStringLiteral("ini"));
  return processFile && r.temporary.startsWith(r.target) && IsReplacementTemporary(r.temporary) &&
         r.temporary.size() == r.target.size() + 8;
}

bool parseRecord(const QByteArray& bytes, std::vector<Rename>& renames) {
  const QList<QByteArray> lines = bytes.split('\n');
  // First line, two renames, "end", and the empty rest after the last line end.
  if (lines.size() != 5 || lines[0].trimmed() != kFirstLine || lines[3].trimmed() != kLastLine || !lines[4].isEmpty())
    return false;
  for (int i = 1; i <= 2; ++i) {
    const QList<QByteArray> parts = lines[i].trimmed().split('\t');
    if (parts.size() != 2) return false;
    const Rename r{QString::fromLatin1(parts[0]), QString::fromLatin1(parts[1])};
    if (!isOwnRename(r)) return false;
    renames.push_back(r);
  }
  return true;
}

}  // namespace

QString CommitRecordPath(const QString& dataDir) { return QDir(dataDir).filePath(kRecordName); }

bool CommitPair(FileReplacement& samples, FileReplacement& params, WriteFailure& failure) {
  const QString dataDir = QFileInfo(params.target()).absolutePath();
  const QString recordPath = CommitRecordPath(dataDir);
  const bool replacing = QFileInfo::exists(params.target()) || QFileInfo(params.target()).isSymLink();
  WriteFailure recordFailure;
  auto writeRecord = [&] {
    FileReplacement record(recordPath, {}, LinkPolicy::Refuse);
    const QByteArray text = recordText({nameOf(samples.temporary()), nameOf(samples.target())},
                                       {nameOf(params.temporary()), nameOf(params.target())});
    if (record.open() && record.write(text) && record.commit()) return true;
    recordFailure = record.failure();
    return false;
  };
  if (!CommitTogether(samples, params, replacing ? std::function<bool()>(writeRecord) : std::function<bool()>())) {
    failure = samples.failed() ? samples.failure() : params.failed() ? params.failure() : recordFailure;
    return false;
  }
  // Both are in place: the record has done its work. Should this removal be lost, the next
  // holder finds both temporaries gone and only removes it.
  if (replacing) writelayer::removeFile(recordPath);
  return true;
}

PendingCommit CompletePendingCommit(const QString& dataDir, WriteFailure& failure) {
  const QString recordPath = CommitRecordPath(dataDir);
  const QFileInfo info(recordPath);
  if (!info.exists() && !info.isSymLink()) return PendingCommit::None;
  std::vector<Rename> renames;
  QFile file(recordPath);
  const bool readable = info.isFile() && !info.isSymLink() && info.size() <= kMaxRecordSize &&
                        file.open(QIODevice::ReadOnly);
  if (!readable || !parseRecord(file.readAll(), renames)) {
    file.close();
    writelayer::removeFile(recordPath);
    return PendingCommit::Discarded;
  }
  file.close();
  const QDir dir(dataDir);
  for (const Rename& r : renames) {
    const QFileInfo temporary(dir.filePath(r.temporary));
    if (!temporary.isFile() || temporary.isSymLink()) continue;  // renamed before the stop
    if (const int error = writelayer::renameOver(temporary.filePath(), dir.filePath(r.target))) {
      failure = WriteFailure{WriteStep::Rename, error, dir.filePath(r.target)};
      return PendingCommit::Failed;
    }
  }
  if (const int error = writelayer::syncFolder(dataDir)) {
    failure = WriteFailure{WriteStep::SyncFolder, error, dataDir};
    return PendingCommit::Failed;
  }
  writelayer::removeFile(recordPath);
  return PendingCommit::Completed;
}

}  // namespace dalvo
