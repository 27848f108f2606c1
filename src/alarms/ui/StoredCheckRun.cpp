// The stored check's run: the check on a worker thread, the outcome on the UI thread.
#include "alarms/ui/StoredCheckRun.h"

#include <QThread>

#include "alarms/LimitsFile.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace dalvo {

// Checks a stored process on a worker thread and reports the outcome on the run's own thread. The
// first step is queued instead of run here, so the caller can connect to finished before it is
// emitted. runCheck hands its result to show, which either starts the check again on Retry or
// reports and calls end; end emits finished and deletes the run. With an empty process list no
// thread is started, and a default result goes straight to show. The run is a child of the main
// window and is destroyed with it.
StoredCheckRun* StoredCheckRun::start(const StoredCheckRequest& request, StatusSink& status, Prompter& prompter,
                                      QWidget* mainWindow, std::function<void(bool)> tableScroller) {
  auto* run = new StoredCheckRun(request, status, prompter, mainWindow, std::move(tableScroller));
  if (request.processListEmpty) {
    QMetaObject::invokeMethod(run, [run] {
      run->show(StoredCheckResult{});
    }, Qt::QueuedConnection);
    return run;
  }
  status.showStatus(kStoredCheckStarted.text(run->lang_));
  QMetaObject::invokeMethod(run, &StoredCheckRun::runCheck, Qt::QueuedConnection);
  return run;
}

StoredCheckRun::StoredCheckRun(const StoredCheckRequest& request, StatusSink& status, Prompter& prompter,
                               QWidget* mainWindow, std::function<void(bool)> scroller)
    : QObject(mainWindow),
      request_(request),
      status_(status),
      prompter_(prompter),
      mainWindow_(mainWindow),
      scroller_(std::move(scroller)),
      lang_(request.text.language) {}

void StoredCheckRun::runCheck() {
  auto result = std::make_shared<StoredCheckResult>();
  // The thread works on a copy of the request and a shared result, not on the run, which may be
  // destroyed while the check is going on.
  QThread* worker = QThread::create([request = request_, result] {
    *result = CheckStoredProcess(request.iniPath, LimitsFile(request.limitsPath), request.errorLines, request.text);
  });
  // The thread frees itself even when the window that asked is gone by then.
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  // Naming this as the context runs show on the run's own thread and drops the call if the run is
  // gone. The check has written its result by then, so no lock is needed.
  connect(worker, &QThread::finished, this, [this, result] { show(*result); });
  worker->start();
}

void StoredCheckRun::show(const StoredCheckResult& result) {
  switch (result.outcome) {
    case StoredCheckOutcome::SampleFileUnreadable:
      if (prompter_.ask(StoredCheckMessage(result, lang_), PromptIcon::Warning, PromptButtons::RetryCancel) ==
          PromptButton::Retry)
        return runCheck();
      return end(nullptr, result.outcome);
    case StoredCheckOutcome::Found: {
      AlarmWindow* window = nullptr;
      if (mainWindow_) {
        window = new AlarmWindow(mainWindow_);
        window->setTableScroller(scroller_);
        for (const QString& line : result.lines) window->addLine(line);
        // Placed after the lines are in, so the position is worked out from the widened size.
        window->placeBeside(mainWindow_);
        window->show();
        window->raise();
      }
      status_.showStatus(StoredCheckStatus(result, lang_));
      if (const QString note = StoredCheckShortFileNote(result, lang_); !note.isEmpty()) status_.showStatus(note);
      return end(window, result.outcome);
    }
    case StoredCheckOutcome::Cancelled: return end(nullptr, result.outcome);
    case StoredCheckOutcome::NoData:
    case StoredCheckOutcome::NoLimits:
    case StoredCheckOutcome::NothingFound:
      prompter_.ask(StoredCheckMessage(result, lang_), PromptIcon::Information, PromptButtons::Ok);
      if (const QString text = StoredCheckStatus(result, lang_); !text.isEmpty()) status_.showStatus(text);
      if (const QString note = StoredCheckShortFileNote(result, lang_); !note.isEmpty()) status_.showStatus(note);
      return end(nullptr, result.outcome);
  }
}

void StoredCheckRun::end(AlarmWindow* window, StoredCheckOutcome outcome) {
  emit finished(window, outcome);
  // Deferred, because show is still on the call stack here.
  deleteLater();
}

}  // namespace dalvo
