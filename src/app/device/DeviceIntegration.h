// The main window's side of the instrument: starts the device worker at start-up and shows what
// it reports (status messages, link text and indicator, port text and menu, progress, the
// process list and table after a stored process), passes the instrument commands, the port
// choice and the cancel button to it, and ends it at exit. The window never waits on the line.
#pragma once
#include <QColor>
#include <QObject>
#include <memory>

#include "app/device/DeviceOptions.h"
#include "device/status/DeviceStatus.h"
#include "platform/Clock.h"

namespace dalvo {

class DeviceSession;
class LiveAlarmMonitor;
class QtSoundPlayer;
class DeviceThread;
class PortMenuView;
class MainWindow;
class WorkerPrompter;

class DeviceIntegration final : public QObject {
  Q_OBJECT
 public:
  DeviceIntegration(MainWindow& window, const DeviceOptions& options);
  ~DeviceIntegration() override;

  // Cancels a running pass and ends the worker; a question it asks meanwhile is given up. Runs
  // at exit, before the window's settings are released.
  void shutDown();
  // Null once shut down.
  DeviceSession* session() const;
  PortMenuView& portMenu() const { return *portMenu_; }
  // The live alarm window and sound of the live limit check.
  LiveAlarmMonitor& liveAlarms() const { return *liveAlarms_; }

  // The link indicator's colours: lime while a command is under way, the button face at rest,
  // red on a failure.
  static QColor indicatorColor(LinkActivity activity, const QColor& buttonFace);

 signals:
  // The user chose Abort in a port question: the worker has ended, the pending comment is
  // written, and the program is to end with `exitCode` at once.
  void programEndRequested(int exitCode);
  // The session is about to end (exit or Abort): whatever holds it, like a screen window, lets
  // go of it now.
  void sessionEnding();

 private:
  void connectSession(DeviceSession* session);
  void connectWindow();
  void abort(int exitCode);
  // Status panel 1 in the window's language ("Connecting..." until the worker's first step).
  void showNote(const LinkNote& note);

  MainWindow& window_;
  SystemClock systemClock_;
  WorkerPrompter* prompter_;
  PortMenuView* portMenu_;
  std::unique_ptr<QtSoundPlayer> ownSound_;
  LiveAlarmMonitor* liveAlarms_;
  std::unique_ptr<DeviceThread> worker_;
  LinkNote note_;
};

}  // namespace dalvo
