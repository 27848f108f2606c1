// The real clock: steady time for waits, local wall time for stamps.
#include "platform/Clock.h"

#include <QDateTime>
#include <QThread>
#include <chrono>

namespace dalvo {

namespace {
// Measures waits on the steady clock, counted from the object's creation, and takes stamps from
// the local wall clock, which may jump when the system time is set.
qint64 steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : origin_(steadyMs()) {}
qint64 SystemClock::elapsedMs() const { return steadyMs() - origin_; }
void SystemClock::sleepMs(qint64 ms) { if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms)); }

double SystemClock::now() const {
  const QDateTime local = QDateTime::currentDateTime();
  static const QDate epoch(1899, 12, 30);
  const double days = double(epoch.daysTo(local.date()));
  // Example: 31.12.1899 06:00 is 1 day and 21600000 ms, so 1 + 0.25 = 1.25.
  return days + double(local.time().msecsSinceStartOfDay()) / 86400000.0;
}

}  // namespace dalvo
