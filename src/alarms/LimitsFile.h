// The limits file Config/Alarm.ini: a lower and an upper limit per sensor, each switched on or
// off, and the two switches of live monitoring. Limits are kept in the sensor's stored unit
// (the unit the samples hold); whoever shows them converts.
#pragma once
#include <QString>
#include <optional>

#include "platform/IniFile.h"

namespace dalvo {

enum class LimitBound { Lower, Upper };  // sections Min and Max

// The sensor key of every per-sensor setting: "A" + adapter number + "D" + sensor 1..8
// (A7D1, A33D8). Equal to ColumnKey of the adapter's stored byte.
QString SensorKey(int adapterNumber, int sensorNumber);

struct ColumnLimits {
  std::optional<float> lower;
  std::optional<float> upper;
  bool any() const { return lower || upper; }
};

class LimitsFile {
 public:
  explicit LimitsFile(const QString& path);

  const QString& path() const { return file_.path(); }
  IniFile& file() { return file_; }
  const IniFile& file() const { return file_; }

  // Global/Enable and Global/ErrorEnable: on only when exactly "Yes"; a missing file, section
  // or key reads as off.
  bool liveCheckEnabled() const;
  bool errorMessagesEnabled() const;
  bool setLiveCheckEnabled(bool on);
  bool setErrorMessagesEnabled(bool on);

  // The checks' and the graphs' reading: a limit is in force when its _On value is exactly
  // "Yes" and its _Val text converts to a number (decimal comma); rounded to single precision.
  std::optional<float> limitInForce(LimitBound bound, const QString& key) const;
  ColumnLimits limitsOf(const QString& key) const;

  // The dialog's reading: the stored text as it stands, and the switch shown on when its value
  // begins with "Y".
  QString storedText(LimitBound bound, const QString& key) const;
  std::optional<double> storedValue(LimitBound bound, const QString& key) const;
  bool switchShownOn(LimitBound bound, const QString& key) const;

  // Writes _Val (the text, empty for none) and _On ("Yes"/"No"). False when the file could not
  // be written (the change is kept in memory, see IniFile).
  bool writeLimit(LimitBound bound, const QString& key, const QString& text, bool on);

 private:
  IniFile file_;
};

}  // namespace dalvo
