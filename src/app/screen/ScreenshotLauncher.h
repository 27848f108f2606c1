// The main window's screen command (AGetScreenshot, sbScreenshot): clears the cancel flag and,
// once the port is open, opens a new screen window. Each command opens a window of its own.
#pragma once
#include <QObject>
#include <QPointer>

#include "app/screen/ScreenWindow.h"

namespace dalvo {

class ScreenshotLauncher final : public QObject {
  Q_OBJECT

 public:
  // `mainWindow` centres the new windows and owns them.
  ScreenshotLauncher(ScreenDevice& device, const ScreenshotEnvironment& environment, QWidget* mainWindow);

 public slots:
  void openWindow();

 signals:
  void windowOpened(dalvo::ScreenWindow* window);

 private:
  void onPortReady(bool ok);

  ScreenDevice& device_;
  ScreenshotEnvironment environment_;
  QPointer<QWidget> mainWindow_;
  int pendingOpens_ = 0;
};

}  // namespace dalvo
