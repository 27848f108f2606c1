// Refresh signalling between the windows that show process data: each registers an auto-reset
// flag and polls it every 500 ms; the main window sets all of them when the store or the display
// settings changed (the device worker's refreshRequested reaches it queued, on the UI thread).
// The flags are atomic and the list is locked, so any thread may set and poll.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace dalvo {

class RefreshEvent {
 public:
  explicit RefreshEvent(int number) : number_(number) {}
  int number() const { return number_; }
  void set() { set_.store(true, std::memory_order_release); }
  // True once per set: reading resets the flag.
  bool take() { return set_.exchange(false, std::memory_order_acq_rel); }
  bool isSet() const { return set_.load(std::memory_order_acquire); }

 private:
  int number_;
  std::atomic<bool> set_{false};
};

using RefreshEventPtr = std::shared_ptr<RefreshEvent>;

class RefreshRegistry {
 public:
  static constexpr int kMaxEvents = 1000;

  // A new unset event, or null when the registry is full.
  RefreshEventPtr registerEvent();
  // Removes the event; later events move up. Unknown or null events are ignored.
  void unregisterEvent(const RefreshEventPtr& event);
  // Sets every registered event.
  void signalAll();
  void clear();
  int size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RefreshEventPtr> events_;
  int counter_ = 0;
};

}  // namespace dalvo
