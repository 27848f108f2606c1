// The instrument screen command of the main window (AGetScreenshot, sbScreenshot), served by the
// device worker.
#pragma once

namespace dalvo {

class DeviceIntegration;
class MainWindow;

// Shows the command and opens a screen window per use. When the worker's session ends, the open
// screen windows close and the command goes away with it.
void ConnectScreenCommand(MainWindow& window, DeviceIntegration& device);

}  // namespace dalvo
