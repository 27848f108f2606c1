// Taking the store's lock for a window command, and what the user is told when it is taken.
#include "app/commands/StoreCommandLock.h"

#include "model/WriteFailureText.h"
#include "platform/Prompter.h"
#include "store/StoreLock.h"

namespace dalvo {

QString StoreLockProblem(const StoreLock& lock) {
  return lock.holder().known() || lock.failure().systemError == 0 ? StoreInUseText(lock.holder(), langId())
                                                                   : WriteFailureMessage(lock.failure());
}

bool LockStoreForCommand(StoreLock& lock, Prompter& prompter, const MessagePair& notDone) {
  if (lock.tryLock() == StoreLock::Outcome::Locked) return true;
  prompter.ask(StoreLockProblem(lock) + QStringLiteral(".\n") + notDone.text(), PromptIcon::Warning, PromptButtons::Ok);
  return false;
}

}  // namespace dalvo
