// SIGTERM (the desktop session ending, `kill`) and SIGINT (Ctrl+C in the terminal that started
// the program) end the program through its window, so the exit sequence runs: the comment
// being typed and the window's place are saved, a running download is cancelled without
// leaving temporaries, and the exit code is 0.
#pragma once
#include <QObject>

class QSocketNotifier;

namespace dalvo {

class TerminationSignals final : public QObject {
  Q_OBJECT
 public:
  // One at a time; the handlers are the process's.
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void terminationRequested();

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace dalvo
