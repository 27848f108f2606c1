// Time source of the device road: the real clock in the program, a virtual one in tests so that
// protocol time-outs and the minute rhythm cost no real time.
#pragma once
#include <QtGlobal>
#include <atomic>

namespace dalvo {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic milliseconds since an arbitrary origin.
  virtual qint64 elapsedMs() const = 0;
  // Waits (or, on a virtual clock, advances) by `ms` milliseconds.
  virtual void sleepMs(qint64 ms) = 0;
  // Wall-clock date-time as days since 30.12.1899 (local time).
  virtual double now() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  qint64 elapsedMs() const override;
  void sleepMs(qint64 ms) override;
  double now() const override;

 private:
  qint64 origin_;
};

// Starts at `startDateTime` (days since 30.12.1899) and moves only when told to.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double startDateTime = 45000.0) : start_(startDateTime) {}
  qint64 elapsedMs() const override { return elapsed_.load(); }
  void sleepMs(qint64 ms) override { advance(ms); }
  double now() const override { return start_ + double(elapsed_.load()) / 86400000.0; }
  void advance(qint64 ms) { if (ms > 0) elapsed_ += ms; }

 private:
  double start_;
  std::atomic<qint64> elapsed_{0};
};

}  // namespace dalvo
