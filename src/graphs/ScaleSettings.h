// The graph scale settings file (Config/Scale.ini): per sensor key the smallest span, the lowest
// and the highest value the value axis of a single-column graph may show, each given by the
// user or left automatic (the sensor type's defaults).
#pragma once
#include <QString>

#include "model/Measurement.h"

namespace dalvo {

class IniFile;

enum class ScaleField { MinRange, Min, Max };
QString ScaleSection(ScaleField field);  // "MinRange", "Min", "Max"

// One value as stored: the text of K_Val (empty when absent) and whether K_Auto says "Yes".
struct ScaleValueSetting {
  QString value;
  bool automatic = false;
};

// The setting as the scale dialog shows it: an absent MinRange _Auto counts as "Yes", an absent
// Min or Max _Auto as not.
ScaleValueSetting ReadScaleSetting(const IniFile& scale, ScaleField field, const QString& key);
// Writes K_Val (the text when it is a number, else empty) and K_Auto ("Yes" / "No").
bool WriteScaleSetting(IniFile& scale, ScaleField field, const QString& key, const QString& valueText, bool automatic);

// The value axis limits of a single-column graph for sensor key `key` of type `type`, in the
// display unit current now: a given value counts when its _Auto is not "Yes" and its _Val is a
// number (any other text counts as empty); otherwise the type's MinScaleSpan and NominalRange.
// Given limits that leave no axis (empty, inverted, not finite or beyond what a float holds)
// give way to the type's range, a given smallest span that is negative, not finite or beyond a
// float to the type's; `rejected` says which, for the note the graph shows.
// scaleMin < scaleMax always.
struct ScaleRejection {
  bool range = false;     // Min and Max
  bool minRange = false;  // MinRange
  bool any() const { return range || minRange; }
};
struct GraphScale {
  double minRange = 0;
  double scaleMin = 0;
  double scaleMax = 0;
  ScaleRejection rejected;
  // The given values that were rejected, for the note.
  double givenMin = 0, givenMax = 0, givenMinRange = 0;
};
GraphScale ReadGraphScale(const IniFile& scale, const QString& key, SensorTypeCode type, const UnitSettings& units);

// The note a graph of channel `caption` shows when its scale settings were not used: rejected
// at reading, or (`rangeIgnored`) limits that left no axis for the values. Empty otherwise.
QString ScaleRejectionNote(const GraphScale& scale, bool rangeIgnored, const QString& caption, int lang);

}  // namespace dalvo
