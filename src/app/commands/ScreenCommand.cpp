// Wiring of the screen windows to the device session.
#include "app/commands/ScreenCommand.h"

#include <QAction>

#include "app/device/DeviceIntegration.h"
#include "app/main/MainWindow.h"
#include "device/screen/SessionScreenDevice.h"
#include "app/screen/ScreenshotLauncher.h"

namespace dalvo {

// Needs a running session, so it is called after the worker exists; without a session or the
// action it returns and leaves the command as it was.
void ConnectScreenCommand(MainWindow& window, DeviceIntegration& device) {
  DeviceSession* session = device.session();
  QAction* command = window.action(QStringLiteral("AGetScreenshot"));
  if (!session || !command) return;
  auto* screenDevice = new SessionScreenDevice(*session, &device);
  auto* launcher = new ScreenshotLauncher(
      *screenDevice, {window.paths().settingsFile(), window.paths().screenshot(), window.prompter(), window}, &window);
  const auto opened = QObject::connect(command, &QAction::triggered, launcher, &ScreenshotLauncher::openWindow);
  command->setVisible(true);
  // The session still exists while this runs, because shutDown emits the signal before it resets
  // the worker.
  QObject::connect(&device, &DeviceIntegration::sessionEnding, launcher, [&window, command, opened, launcher] {
    QObject::disconnect(opened);
    command->setVisible(false);
    for (ScreenWindow* screen : window.findChildren<ScreenWindow*>()) screen->close();
    // Deferred, since the launcher is the context object of the very connection being served.
    launcher->deleteLater();
  });
}

}  // namespace dalvo
