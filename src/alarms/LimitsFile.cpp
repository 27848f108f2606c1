// Keys, switches and the readers' rules of the limits file.
#include "alarms/LimitsFile.h"

#include "model/NumberFormat.h"

namespace dalvo {

namespace {

const QString kGlobal = QStringLiteral("Global");
const QString kEnable = QStringLiteral("Enable");
const QString kErrorEnable = QStringLiteral("ErrorEnable");
const QString kValueSuffix = QStringLiteral("_Val");
const QString kSwitchSuffix = QStringLiteral("_On");

// Both bounds of a sensor use the same keys and differ only in the section, so A7D1_Val can stand
// once under Min and once under Max.
QString sectionOf(LimitBound bound) { return bound == LimitBound::Lower ? QStringLiteral("Min") : QStringLiteral("Max"); }

// Writing the whole word satisfies both readings of a switch, the exact one in limitInForce and
// the leading-letter one in switchShownOn.
QString yesNo(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

}  // namespace

QString SensorKey(int adapterNumber, int sensorNumber) {
  return QLatin1Char('A') + QString::number(adapterNumber) + QLatin1Char('D') + QString::number(sensorNumber);
}

LimitsFile::LimitsFile(const QString& path) : file_(path) {}

bool LimitsFile::liveCheckEnabled() const { return file_.readYes(kGlobal, kEnable); }
bool LimitsFile::errorMessagesEnabled() const { return file_.readYes(kGlobal, kErrorEnable); }
bool LimitsFile::setLiveCheckEnabled(bool on) { return file_.writeString(kGlobal, kEnable, yesNo(on)); }
bool LimitsFile::setErrorMessagesEnabled(bool on) { return file_.writeString(kGlobal, kErrorEnable, yesNo(on)); }

std::optional<float> LimitsFile::limitInForce(LimitBound bound, const QString& key) const {
  // The switch decides first: a limit switched off yields nothing even while its number stays
  // stored.
  if (!file_.readYes(sectionOf(bound), key + kSwitchSuffix)) return std::nullopt;
  const std::optional<double> value = storedValue(bound, key);
  if (!value) return std::nullopt;
  // Samples are floats, so the limit must be one too for the inclusive tests to catch equality. A
  // sample of 0.1 held as a float is slightly above the double 0.1 and would miss a lower limit of
  // 0,1 left in double.
  return float(*value);
}

ColumnLimits LimitsFile::limitsOf(const QString& key) const {
  return {limitInForce(LimitBound::Lower, key), limitInForce(LimitBound::Upper, key)};
}

QString LimitsFile::storedText(LimitBound bound, const QString& key) const {
  return file_.readString(sectionOf(bound), key + kValueSuffix);
}

std::optional<double> LimitsFile::storedValue(LimitBound bound, const QString& key) const {
  double value = 0;
  // Text that is no number gives no value instead of 0, which would pass for a real limit at zero.
  if (!parseNumber(storedText(bound, key), value)) return std::nullopt;
  return value;
}

bool LimitsFile::switchShownOn(LimitBound bound, const QString& key) const {
  return file_.readLeadingY(sectionOf(bound), key + kSwitchSuffix);
}

bool LimitsFile::writeLimit(LimitBound bound, const QString& key, const QString& text, bool on) {
  // Both writes run before their results are combined, so a failed first write does not skip the
  // second.
  const bool value = file_.writeString(sectionOf(bound), key + kValueSuffix, text);
  const bool state = file_.writeString(sectionOf(bound), key + kSwitchSuffix, yesNo(on));
  return value && state;
}

}  // namespace dalvo
