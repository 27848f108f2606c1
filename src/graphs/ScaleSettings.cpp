// Keys of the scale settings file: section MinRange, Min or Max; K + "_Val" and K + "_Auto".
#include "graphs/ScaleSettings.h"

#include <QStringList>
#include <cmath>
#include <limits>

#include "model/Language.h"
#include "model/NumberFormat.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

QString valueKey(const QString& key) { return key + QStringLiteral("_Val"); }
QString autoKey(const QString& key) { return key + QStringLiteral("_Auto"); }

// The given number of a field, when its _Auto is not "Yes" and its _Val is a number.
bool givenNumber(const IniFile& scale, ScaleField field, const QString& key, double& out) {
  const QString section = ScaleSection(field);
  // The fallback is empty for MinRange too, unlike in ReadScaleSetting, so a stored number without
  // an _Auto key counts as given.
  if (scale.readYes(section, autoKey(key), QString())) return false;
  return parseNumber(scale.readString(section, valueKey(key)), out);
}

// Also guards the casts to float in ReadGraphScale: converting a double beyond the float range is
// undefined.
bool fitsFloat(double v) { return std::isfinite(v) && std::abs(v) <= double(std::numeric_limits<float>::max()); }

// Seven significant digits with a decimal comma in either language: 0.5 is shown as 0,5.
QString formatGiven(double v) { return QString::number(v, 'g', 7).replace(QLatin1Char('.'), QLatin1Char(',')); }

constexpr MessagePair kScaleOf{"Шкала %1 (Config/Scale.ini): ", "Scale of %1 (Config/Scale.ini): "};
constexpr MessagePair kRangeUnused{"минимум %1 и максимум %2 не дают оси, ось подобрана по значениям",
                                   "minimum %1 and maximum %2 leave no axis, the axis is fitted to the values"};
constexpr MessagePair kMinRangeUnused{"минимальный диапазон %1 непригоден, взят диапазон типа датчика",
                                      "minimal range %1 cannot be used, the sensor type's is used"};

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
  // Each write has its own result variable, so the _Auto key is written even when writing the
  // value failed.
  const bool valueWritten = scale.writeString(section, valueKey(key), parseNumber(valueText, number) ? valueText : QString());
  const bool autoWritten = scale.writeString(section, autoKey(key), automatic ? QStringLiteral("Yes") : QStringLiteral("No"));
  return valueWritten && autoWritten;
}

GraphScale ReadGraphScale(const IniFile& scale, const QString& key, SensorTypeCode type, const UnitSettings& units) {
  // The type's own limits are filled in first; a given value replaces them only after passing its
  // check.
  const NominalRangeInfo nominal = NominalRange(type, units);
  GraphScale g;
  g.minRange = MinScaleSpan(type, units);
  g.scaleMin = nominal.min;
  g.scaleMax = nominal.max;
  if (givenNumber(scale, ScaleField::MinRange, key, g.givenMinRange)) {
    // Zero is accepted as a smallest span. With -1 or 1e39 the type's span stays in minRange, and
    // the given number is kept in givenMinRange for the note.
    if (fitsFloat(g.givenMinRange) && g.givenMinRange >= 0) g.minRange = g.givenMinRange;
    else g.rejected.minRange = true;
  }
  // A limit left automatic keeps the type's value here, so a single given limit is checked against
  // the type's other one. With a type range of 0 to 100 and only Min given as 120, the pair 120
  // and 100 is rejected and the axis stays 0 to 100.
  g.givenMin = g.scaleMin;
  g.givenMax = g.scaleMax;
  // Both are read before the test below; called inside its || a given Min would leave Max unread.
  const bool minGiven = givenNumber(scale, ScaleField::Min, key, g.givenMin);
  const bool maxGiven = givenNumber(scale, ScaleField::Max, key, g.givenMax);
  if (minGiven || maxGiven) {
    // Compared as the float the graph keeps them in, so a span too thin for it counts as empty.
    if (fitsFloat(g.givenMin) && fitsFloat(g.givenMax) && float(g.givenMax) > float(g.givenMin)) {
      // Both limits are taken together or not at all, so a given limit is not paired with one that
      // was rejected.
      g.scaleMin = g.givenMin;
      g.scaleMax = g.givenMax;
    } else {
      g.rejected.range = true;
    }
  }
  return g;
}

QString ScaleRejectionNote(const GraphScale& scale, bool rangeIgnored, const QString& caption, int lang) {
  QStringList parts;
  // Limits that passed at reading can still be dropped when the axis is fitted to the values,
  // which the caller reports through rangeIgnored. Either case gives the same sentence, once.
  if (scale.rejected.range || rangeIgnored)
    parts << kRangeUnused.text(lang).arg(formatGiven(scale.givenMin), formatGiven(scale.givenMax));
  if (scale.rejected.minRange) parts << kMinRangeUnused.text(lang).arg(formatGiven(scale.givenMinRange));
  // An empty result tells the caller there is nothing to show, so the heading is added only after
  // this test.
  if (parts.isEmpty()) return {};
  return kScaleOf.text(lang).arg(caption) + parts.join(QStringLiteral("; "));
}

}  // namespace dalvo
