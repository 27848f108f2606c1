// The registry of refresh flags.
#include "desktop/RefreshRegistry.h"

#include <algorithm>

namespace dalvo {

// Hands out shared flags and sets them all on a signal, with one mutex guarding both list and
// counter. A removed event stays valid for whoever still holds it, but signalAll no longer reaches
// it.
RefreshEventPtr RefreshRegistry::registerEvent() {
  std::lock_guard lock(mutex_);
  if (int(events_.size()) >= kMaxEvents) return nullptr;
  // The counter only grows, so numbers are not reused after a removal or clear.
  auto event = std::make_shared<RefreshEvent>(++counter_);
  events_.push_back(event);
  return event;
}

void RefreshRegistry::unregisterEvent(const RefreshEventPtr& event) {
  std::lock_guard lock(mutex_);
  auto it = std::find(events_.begin(), events_.end(), event);
  if (it != events_.end()) events_.erase(it);
}

void RefreshRegistry::signalAll() {
  std::lock_guard lock(mutex_);
  for (const RefreshEventPtr& e : events_) e->set();
}

void RefreshRegistry::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

int RefreshRegistry::size() const {
  std::lock_guard lock(mutex_);
  return int(events_.size());
}

}  // namespace dalvo
