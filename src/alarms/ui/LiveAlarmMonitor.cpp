// Lines of the live check into the live alarm window, and the sound.
#include "alarms/ui/LiveAlarmMonitor.h"

#include "platform/SoundPlayer.h"

namespace dalvo {

LiveAlarmMonitor::LiveAlarmMonitor(QWidget* mainWindow, SoundPlayer& sound, QString wavePath, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), sound_(sound), wavePath_(std::move(wavePath)) {}

void LiveAlarmMonitor::show(const QStringList& lines, bool soundDue) {
  if (!lines.isEmpty()) {
    if (!window_) {
      window_ = new AlarmWindow(mainWindow_);
      window_->setTableScroller(scrollTable_);
      window_->placeBeside(mainWindow_);
    }
    for (const QString& line : lines) window_->addLine(line);
    window_->show();
    window_->raise();
  }
  if (soundDue) sound_.play(wavePath_);
}

}  // namespace dalvo
