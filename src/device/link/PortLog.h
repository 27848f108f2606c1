// The optional port log Debug.log in the program folder: a day header and one time-stamped
// line per step of port discovery and connection. Switched by Config/ComPortLog.
#pragma once
#include <QString>
#include <mutex>

namespace dalvo {

class Clock;

class PortLog {
 public:
  PortLog(QString path, Clock& clock);

  // Start-up: logging is on unless `comPortLogSetting` is exactly "No" (a missing key reads as
  // "No"); when on, the day header is written at once.
  void Setup(const QString& comPortLogSetting);
  bool Enabled() const;

  void LogDayHeader();
  // One line "hh:mm:ss text": line breaks at either end are removed, the others become spaces.
  // A new day's header comes first. A file that cannot be opened drops the line silently.
  void LogLine(const QString& text);

 private:
  void Append(const QString& text);
  void WriteDayHeader();
  int Today() const;

  QString path_;
  Clock& clock_;
  mutable std::mutex mutex_;
  bool enabled_ = false;
  int headerDay_ = -1;
};

}  // namespace dalvo
