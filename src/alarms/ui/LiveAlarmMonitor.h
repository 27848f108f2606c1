// The window side of live monitoring: the lines the device worker's check reports go into the
// live alarm window, opened and placed beside the main window for the first line after start or
// after the user closed the last one; the alarm sound plays once per sample that asked for it.
#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

#include "alarms/ui/AlarmWindow.h"

namespace dalvo {

class SoundPlayer;

class LiveAlarmMonitor final : public QObject {
  Q_OBJECT
 public:
  // `wavePath`: Alarm.wav in the program folder. `mainWindow` places the window and owns it.
  LiveAlarmMonitor(QWidget* mainWindow, SoundPlayer& sound, QString wavePath, QObject* parent = nullptr);

  // The live window open now; null before the first line and after the user closed it.
  AlarmWindow* window() const { return window_; }
  void setTableScroller(std::function<void(bool toEnd)> scroll) { scrollTable_ = std::move(scroll); }

 public slots:
  void show(const QStringList& lines, bool soundDue);

 private:
  QWidget* mainWindow_;
  SoundPlayer& sound_;
  QString wavePath_;
  QPointer<AlarmWindow> window_;
  std::function<void(bool)> scrollTable_;
};

}  // namespace dalvo
