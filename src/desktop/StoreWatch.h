// Notices when the store changed on disk, whoever changed it (this program, a dalvo-cli download
// beside it, an import): the system's watch on the Data folder, its reports gathered for a
// moment, since a download changes the folder several times a process; and a minute's look at
// the folder as the fallback where the system's watch is missing or was lost.
#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace dalvo {

class StoreWatch final : public QObject {
  Q_OBJECT
 public:
  // Reports of the system's watch within this time make one `changed`.
  static constexpr int kSettleMs = 1000;
  static constexpr int kFallbackMs = 60000;

  explicit StoreWatch(const QString& dataDir, QObject* parent = nullptr);

  // The folder as it is now counts as seen: no `changed` for it.
  void markSeen();
  // Looks at the folder now (as the minute's fallback does): `changed` when it is no longer what
  // was seen.
  void look();

 signals:
  // The folder's files are no longer those last seen: processes stored, extended, imported,
  // deleted or commented.
  void changed();
  // Once a minute, after the fallback look (for whatever waits for the store to be free).
  void minuteTick();

 private:
  void watchFolder();
  void lookAtMinute();
  QByteArray fingerprint() const;

  QString dataDir_;
  QFileSystemWatcher watcher_;
  QTimer settleTimer_;
  QTimer minuteTimer_;
  QByteArray seen_;
};

}  // namespace dalvo
