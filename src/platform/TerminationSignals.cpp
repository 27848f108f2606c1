// The signal handler only writes a byte into a socket pair; the event loop reads it.
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#endif

namespace dalvo {

#ifdef Q_OS_UNIX
namespace {
// At file scope because a signal handler is handed no object: it writes to end 0, the notifier
// watches end 1.
int wakeFds[2] = {-1, -1};

extern "C" void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
}

void setHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Restartable system calls interrupted by the signal resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT}) sigaction(sig, &action, nullptr);
}
}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  // Without a pair notifier_ stays null, the signals keep their previous handling and the
  // destructor has nothing to undo.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeFds) != 0) return;
  notifier_ = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char byte;
    [[maybe_unused]] const ssize_t got = ::read(wakeFds[1], &byte, 1);
    emit terminationRequested();
  });
  // Comes last, so the handler finds the pair already open.
  setHandler(onTerminationSignal);
}

TerminationSignals::~TerminationSignals() {
  if (!notifier_) return;
  // Must precede the closing, or a late signal could write into a closed or reused descriptor.
  setHandler(SIG_DFL);
  delete notifier_;
  ::close(wakeFds[0]);
  ::close(wakeFds[1]);
  wakeFds[0] = wakeFds[1] = -1;
}
#else
TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}
TerminationSignals::~TerminationSignals() = default;
#endif

}  // namespace dalvo
