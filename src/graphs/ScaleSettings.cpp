// Keys of the scale settings file: section MinRange, Min or Max; K + "_Val" and K + "_Auto".
#include "graphs/ScaleSettings.h"

#include <utility>

#include "model/NumberFormat.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

QString valueKey(const QString& key) { return key + QStringLiteral("_Val"); }
QString autoKey(const QString& key) { return key + QStringLiteral("_Auto"); }

// The given number of a field, when its _Auto is not "Yes" and its _Val is a number.
bool givenNumber(const IniFile& scale, ScaleField field, const QString& key, double& out) {
  const QString section = ScaleSection(field);
  if (scale.readYes(section, autoKey(key), QString())) return false;
  return parseNumber(scale.readString(section, valueKey(key)), out);
}

}  // namespace

QString ScaleSection(ScaleField field) {
  switch (field) {
    case ScaleField::MinRange: return QStringLiteral("MinRange");
    case ScaleField::Min: return QStringLiteral("Min");
    case ScaleField::Max: return QStringLiteral("Max");
  }
  return {};
}

ScaleValueSetting ReadScaleSetting(const IniFile& scale, ScaleField field, const QString& key) {
  const QString section = ScaleSection(field);
  ScaleValueSetting s;
  s.value = scale.readString(section, valueKey(key));
  s.automatic = scale.readYes(section, autoKey(key), field == ScaleField::MinRange ? QStringLiteral("Yes") : QString());
  return s;
}

bool WriteScaleSetting(IniFile& scale, ScaleField field, const QString& key, const QString& valueText, bool automatic) {
  const QString section = ScaleSection(field);
  double number = 0;
  const bool valueWritten = scale.writeString(section, valueKey(key), parseNumber(valueText, number) ? valueText : QString());
  const bool autoWritten = scale.writeString(section, autoKey(key), automatic ? QStringLiteral("Yes") : QStringLiteral("No"));
  return valueWritten && autoWritten;
}

GraphScale ReadGraphScale(const IniFile& scale, const QString& key, SensorTypeCode type, const UnitSettings& units) {
  const NominalRangeInfo nominal = NominalRange(type, units);
  GraphScale g;
  g.scaleMin = nominal.min;
  g.scaleMax = nominal.max;
  if (!givenNumber(scale, ScaleField::MinRange, key, g.minRange)) g.minRange = MinScaleSpan(type, units);
  givenNumber(scale, ScaleField::Min, key, g.scaleMin);
  givenNumber(scale, ScaleField::Max, key, g.scaleMax);
  if (!(g.scaleMax >= g.scaleMin)) std::swap(g.scaleMin, g.scaleMax);
  return g;
}

}  // namespace dalvo
