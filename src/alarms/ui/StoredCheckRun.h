// One run of the limit check of a stored process from the main window (ACheckBoundsAlarm): the
// check itself runs on a thread of its own so the window stays alive on a large process; its
// outcome is shown on the UI thread as a new alarm window, a message box and the status line.
// An unreadable sample file asks Retry or Cancel. The run deletes itself when done.
#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

#include "alarms/StoredProcessCheck.h"
#include "alarms/ui/AlarmWindow.h"

namespace dalvo {

class Prompter;
class StatusSink;

struct StoredCheckRequest {
  bool processListEmpty = false;
  QString iniPath;     // the selected process; empty: none
  QString limitsPath;  // Config/Alarm.ini
  bool errorLines = false;  // cbErrorEnable
  TextContext text;         // the language and the sensor names of the lines
};

class StoredCheckRun final : public QObject {
  Q_OBJECT
 public:
  // Starts the run; `mainWindow` places and owns the alarm window.
  static StoredCheckRun* start(const StoredCheckRequest& request, StatusSink& status, Prompter& prompter,
                               QWidget* mainWindow, std::function<void(bool toEnd)> tableScroller = {});

 signals:
  // The run is over; `window` is the alarm window it opened, null when it found nothing.
  void finished(dalvo::AlarmWindow* window, dalvo::StoredCheckOutcome outcome);

 private:
  StoredCheckRun(const StoredCheckRequest& request, StatusSink& status, Prompter& prompter, QWidget* mainWindow,
                 std::function<void(bool)> scroller);
  void runCheck();
  void show(const StoredCheckResult& result);
  void end(AlarmWindow* window, StoredCheckOutcome outcome);

  StoredCheckRequest request_;
  StatusSink& status_;
  Prompter& prompter_;
  QPointer<QWidget> mainWindow_;
  std::function<void(bool)> scroller_;
  int lang_;
};

}  // namespace dalvo
