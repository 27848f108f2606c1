// The lock of a program folder's store: one lock file, held by every program while it writes the
// store's data (a download pass, an import, a deletion, a comment), never by one that only reads.
// Whoever takes it first makes the store whole: an interrupted pair commit is completed and
// leftover temporaries are removed, which only a holder may do, since only it knows that no
// other writer is at work.
#pragma once
#include <QLockFile>
#include <QString>
#include <functional>

#include "platform/WriteFailure.h"
#include "store/StoreRecovery.h"

namespace dalvo {

class ProgramPaths;

// The program that holds the lock, as its lock file names it.
struct StoreHolder {
  qint64 pid = 0;
  QString program;
  QString host;

  bool known() const { return pid > 0; }
};

// "The process store is in use by dalvo-cli (process 1234 on lab-pc)", "... by another
// program" when the lock file does not say which, "... by this program's download" when the
// holder is this very program (its device worker).
QString StoreInUseText(const StoreHolder& holder, int lang);

class StoreLock {
 public:
  enum class Outcome { Locked, InUse, Failed };

  explicit StoreLock(const ProgramPaths& paths);
  ~StoreLock();  // unlocks
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Takes the lock: one attempt, or attempts every 100 ms for up to `waitMs` until `stop` says
  // stop. A lock left by a program that ended without unlocking (killed, a power cut) is taken
  // over; one of a program still running never is, however old. Once taken, the store is made
  // whole (recovery()).
  Outcome tryLock(int waitMs = 0, const std::function<bool()>& stop = {});
  void unlock();
  bool isLocked() const { return locked_; }

  // After InUse: who holds it.
  const StoreHolder& holder() const { return holder_; }
  // After Failed: why the lock file could not be made (a read-only or missing folder).
  const WriteFailure& failure() const { return failure_; }
  // What making the store whole did when the lock was taken.
  const StoreRecovery& recovery() const { return recovery_; }

 private:
  int reasonFileCannotBeMade() const;

  QString dataDir_;
  QLockFile file_;
  bool locked_ = false;
  StoreHolder holder_;
  WriteFailure failure_;
  StoreRecovery recovery_;
};

}  // namespace dalvo
