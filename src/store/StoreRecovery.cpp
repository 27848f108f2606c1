// Completing an interrupted commit and sweeping the temporaries writers left behind.
#include "store/StoreRecovery.h"

#include <QDir>

#include "platform/FileReplacement.h"
#include "platform/WriteLayer.h"
#include "store/PairCommit.h"
#include "store/ProcessStore.h"

namespace dalvo {

bool IsStoreTemporary(const QString& fileName) {
  return IsProcessFileName(fileName, QStringLiteral("i")) || IsProcessFileName(fileName, QStringLiteral("b")) ||
         IsReplacementTemporary(fileName);
}

QStringList RemoveLeftoverTemporaries(const QString& dataDir) {
  const QDir dir(dataDir);
  QStringList removed;
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (IsStoreTemporary(name) && writelayer::removeFile(dir.filePath(name)) == 0) removed << name;
  return removed;
}

StoreRecovery RecoverStore(const QString& dataDir) {
  StoreRecovery r;
  switch (CompletePendingCommit(dataDir, r.failure)) {
    case PendingCommit::Completed: r.commitCompleted = true; break;
    // The temporaries of an unfinished commit are no leftovers: they wait for the next try.
    case PendingCommit::Failed: return r;
    case PendingCommit::None:
    case PendingCommit::Discarded: break;
  }
  r.removed = RemoveLeftoverTemporaries(dataDir);
  return r;
}

}  // namespace dalvo
