// Making a store whole after a program stopped while writing it (killed, a power cut): an
// interrupted pair commit is completed and the temporaries it left are removed. Only the holder
// of the store's lock does this (StoreLock does it when it takes the lock): a temporary is a
// leftover only when no writer is at work.
#pragma once
#include <QString>
#include <QStringList>

#include "platform/WriteFailure.h"

namespace dalvo {

struct StoreRecovery {
  bool commitCompleted = false;  // a pair left half replaced was completed
  QStringList removed;           // names of the leftover temporaries removed
  WriteFailure failure;          // completing the commit failed (its record stays for the next try)
};

StoreRecovery RecoverStore(const QString& dataDir);

// Whether a file of the Data folder is a temporary of some writer: the private ones of the
// write routine ("<name>.~xxxxxx") and the fixed ones older versions wrote (??????_????.i, .b).
bool IsStoreTemporary(const QString& fileName);

// Removes every temporary of the Data folder; the names removed. For the lock holder only.
QStringList RemoveLeftoverTemporaries(const QString& dataDir);

}  // namespace dalvo
