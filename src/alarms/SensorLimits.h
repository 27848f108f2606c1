// The lower and upper limit of one sensor as the limits file (Config/Alarm.ini) holds them:
// section Min or Max, key K + "_On" ("Yes" puts the limit in force) and K + "_Val" (the number
// as typed, in the sensor's stored unit, or empty).
#pragma once
#include <QString>

namespace dalvo {

class IniFile;

struct SensorLimit {
  bool on = false;      // _On is exactly "Yes"
  bool given = false;   // _Val holds a number (any other text counts as empty)
  double value = 0;     // the number, in the sensor's stored unit
};

struct SensorLimits {
  SensorLimit lower;
  SensorLimit upper;
};

SensorLimits ReadSensorLimits(const IniFile& limits, const QString& key);

}  // namespace dalvo
