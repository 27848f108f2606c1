// Records a signal's arguments in the test's thread, whichever thread emits it. A QSignalSpy
// records in the emitting thread, so reading it while a worker emits is a data race, and its
// wait() misses a signal that came before the wait began; this one is read only where it lives
// and is waited on by count.
#pragma once
#include <QList>
#include <QObject>
#include <QTest>
#include <QVariant>
#include <type_traits>

namespace dalvo::test {

class QueuedSpy {
 public:
  template <typename Sender, typename Owner, typename... Args>
  QueuedSpy(const Sender* sender, void (Owner::*signal)(Args...)) {
    QObject::connect(sender, signal, &receiver_, [this](std::decay_t<Args>... args) {
      calls_.append(QVariantList{QVariant::fromValue(args)...});
    });  // receiver_ lives here: a signal from another thread arrives queued
  }

  int count() const { return int(calls_.size()); }
  const QVariantList& at(int i) const { return calls_.at(i); }
  const QVariantList& last() const { return calls_.last(); }
  // Runs this thread's events until `n` calls have arrived in all, or `timeoutMs` passed.
  bool waitForCount(int n, int timeoutMs) {
    return QTest::qWaitFor([&] { return count() >= n; }, timeoutMs);
  }

 private:
  QObject receiver_;
  QList<QVariantList> calls_;
};

}  // namespace dalvo::test
