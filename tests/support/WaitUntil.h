// Waiting in a test for something another thread or the event loop brings about, with a guard
// against a hang (not a speed limit: the guard is many times what the step takes).
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace dalvo::test {

// Processes events until `done` holds; false when `guardMs` passed first.
inline bool waitUntil(const std::function<bool()>& done, int guardMs = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > guardMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace dalvo::test
