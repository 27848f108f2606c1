// Loading and saving one adapter's limits for the bounds dialog.
#include "alarms/LimitsPage.h"

#include "alarms/LimitsFile.h"
#include "model/NumberFormat.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

constexpr int kNameMaxLength = 255;

// Keeps the raw text beside the converted one and leaves `edited` false; textToStore needs both to
// recognise an untouched field.
LimitField loadField(const LimitsFile& limits, LimitBound bound, const QString& key, const LimitUnit& unit) {
  LimitField field;
  field.storedText = limits.storedText(bound, key);
  field.text = LimitDisplayText(limits.storedValue(bound, key), unit);
  field.on = limits.switchShownOn(bound, key);
  return field;
}

QString textToStore(const LimitField& field, const LimitUnit& unit) {
  // An untouched number bypasses the unit conversion, so repeated saves cannot alter its spelling.
  // Stored text that is no number was shown as "-", so it takes the other path and is saved as
  // empty.
  if (!field.edited && IsLimitNumber(field.storedText)) return field.storedText;
  return LimitTextToStore(field.text, unit);
}

}  // namespace

bool IsLimitNumber(const QString& text) {
  double value = 0;
  return parseNumber(text, value);
}

LimitsPage LoadLimitsPage(const LimitsFile& limits, const IniFile* names, int adapter, const ProcessLayout& layout,
                          const TextContext& text) {
  const UnitSettings& units = text.units;
  LimitsPage page;
  for (int s = 0; s < SensorsPerAdapter; ++s) {
    LimitsPageRow& row = page[std::size_t(s)];
    const SensorTypeCode code = SensorTypeOf(layout, adapter, s);
    // The layout counts sensors from 0 and the keys from 1: s = 0 on adapter 7 is A7D1.
    const QString key = SensorKey(adapter, s + 1);
    row.typeText = TypeAndRangeText(code, text);
    // The unit stays in the row because saving must reverse the same conversion that loading
    // applied. Without a type code, values pass through in the stored unit.
    row.unit = IsDisplayableType(code) ? LimitUnit{code, units} : LimitUnit{std::nullopt, units};
    if (names) row.name = names->readString(QStringLiteral("Alias"), key, QString(), kNameMaxLength);
    row.lower = loadField(limits, LimitBound::Lower, key, row.unit);
    row.upper = loadField(limits, LimitBound::Upper, key, row.unit);
  }
  return page;
}

bool SaveLimitsPage(LimitsFile& limits, int adapter, const LimitsPage& page) {
  bool ok = true;
  for (int s = 0; s < SensorsPerAdapter; ++s) {
    const LimitsPageRow& row = page[std::size_t(s)];
    const QString key = SensorKey(adapter, s + 1);
    // The &= evaluates its right side even when ok is already false, so one failed write does not
    // keep the remaining limits from being written.
    ok &= limits.writeLimit(LimitBound::Lower, key, textToStore(row.lower, row.unit), row.lower.on);
    ok &= limits.writeLimit(LimitBound::Upper, key, textToStore(row.upper, row.unit), row.upper.on);
  }
  return ok;
}

}  // namespace dalvo
