// The store's lock for a command of the window (delete, import): taken without waiting, since
// the window never waits for another program; when it cannot be had the user is told who holds
// it (or why the lock file cannot be made) and that the command did nothing.
#pragma once
#include "model/Language.h"

namespace dalvo {

class Prompter;
class StoreLock;

// True when `lock` is held; otherwise the warning is shown, ending with `notDone`.
bool LockStoreForCommand(StoreLock& lock, Prompter& prompter, const MessagePair& notDone);

// "The process store is in use by dalvo-cli (process 1234 on lab-pc)" or the lock file's write
// failure, for a lock that could not be had.
QString StoreLockProblem(const StoreLock& lock);

}  // namespace dalvo
