// Opening screen windows once the port is open.
#include "app/screen/ScreenshotLauncher.h"

namespace dalvo {

ScreenshotLauncher::ScreenshotLauncher(ScreenDevice& device, const ScreenshotEnvironment& environment,
                                       QWidget* mainWindow)
    : QObject(mainWindow), device_(device), environment_(environment), mainWindow_(mainWindow) {
  connect(&device, &ScreenDevice::portReady, this, &ScreenshotLauncher::onPortReady);
}

void ScreenshotLauncher::openWindow() {
  ++pendingOpens_;
  device_.requestOpen();
}

// A port that cannot be opened has been reported by the device (status message); no window.
void ScreenshotLauncher::onPortReady(bool ok) {
  if (pendingOpens_ == 0) return;
  --pendingOpens_;
  if (!ok) return;
  auto* window = new ScreenWindow(device_, environment_, device_.packedFirmwareDate(), mainWindow_);
  window->show();
  emit windowOpened(window);
}

}  // namespace dalvo
