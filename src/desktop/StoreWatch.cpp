// The watch on the Data folder and its minute fallback. What was seen is a fingerprint of the
// stored pairs (names, sizes, change times): the temporaries of a writer at work come and go
// without a `changed`, and so do repeated reports of one change.
#include "desktop/StoreWatch.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "store/ProcessStore.h"

namespace dalvo {

StoreWatch::StoreWatch(const QString& dataDir, QObject* parent) : QObject(parent), dataDir_(dataDir) {
  settleTimer_.setSingleShot(true);
  settleTimer_.setInterval(kSettleMs);
  connect(&settleTimer_, &QTimer::timeout, this, &StoreWatch::look);
  // Not restarted by later reports: a folder that keeps changing is still looked at every
  // kSettleMs.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    if (!settleTimer_.isActive()) settleTimer_.start();
  });
  minuteTimer_.setInterval(kFallbackMs);
  connect(&minuteTimer_, &QTimer::timeout, this, &StoreWatch::lookAtMinute);
  minuteTimer_.start();
  watchFolder();
  markSeen();
}

void StoreWatch::markSeen() { seen_ = fingerprint(); }

void StoreWatch::watchFolder() {
  // A folder removed and made again is no longer watched; nor is one that did not exist yet.
  if (watcher_.directories().isEmpty() && QFileInfo(dataDir_).isDir()) watcher_.addPath(dataDir_);
}

void StoreWatch::look() {
  watchFolder();
  const QByteArray now = fingerprint();
  if (now == seen_) return;
  seen_ = now;
  emit changed();
}

void StoreWatch::lookAtMinute() {
  look();
  emit minuteTick();
}

QByteArray StoreWatch::fingerprint() const {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  const QFileInfoList files = QDir(dataDir_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& f : files) {
    const QString name = f.fileName();
    if (!IsProcessFileName(name, QStringLiteral("ini")) && !IsProcessFileName(name, QStringLiteral("bin"))) continue;
    hash.addData(name.toUtf8());
    const qint64 stamp[2] = {f.size(), f.lastModified().toMSecsSinceEpoch()};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(stamp), sizeof stamp));
  }
  return hash.result();
}

}  // namespace dalvo
