// Texts of the alarm lines in both languages.
#include "alarms/AlarmLines.h"

#include "model/DateTime.h"
#include "model/Measurement.h"

namespace dalvo {

namespace {

// In each pair the Russian text comes first and the English second.
constexpr MessagePair kWholeSampleError{"Ошибка записи отсчета (все датчики). ", "Write error (all sensors). "};
constexpr MessagePair kSensorError{"Ошибка датчика \"", "Gauge error \""};
constexpr MessagePair kBelow{"Значение ниже заданного порога. Датчик \"", "The value is below the threshold. Sensor \""};
constexpr MessagePair kAbove{"Значение выше заданного порога. Датчик \"", "The value is above the threshold. Sensor \""};
// Closes the quote that the three sensor texts leave open at their end.
constexpr char kNameEnd[] = "\". ";

// Returns a reference to one of the constants above, so it stays valid. The whole-sample kind
// leaves the switch and shares the final return with any value outside the enum.
const MessagePair& kindText(AlarmKind kind) {
  switch (kind) {
    case AlarmKind::SensorError: return kSensorError;
    case AlarmKind::BelowLimit: return kBelow;
    case AlarmKind::AboveLimit: return kAbove;
    case AlarmKind::WholeSampleError: break;
  }
  return kWholeSampleError;
}

}  // namespace

QString AlarmTimeStamp(double dateTime, int lang) {
  // Every language other than English gets the Russian form. The English one has no seconds, so
  // two alarms within a minute show the same stamp.
  return formatDateTime(lang == LangEnglish ? "yyyy, mm.dd, hh:nn" : "dd.mm.yyyy, hh:nn:ss", dateTime);
}

QString SensorAlarmLine(AlarmKind kind, std::uint8_t adapter, int sensor, double time, const TextContext& text) {
  // For a sensor error in English this gives: Gauge error "caption". 2024, 03.15, 14:05
  return text.text(kindText(kind)) + ColumnCaption(adapter, sensor, text) + QLatin1String(kNameEnd) +
         AlarmTimeStamp(time, text.language);
}

QString SensorAlarmLine(AlarmKind kind, std::uint8_t adapter, int sensor, double time, double end, const TextContext& text) {
  // Built on the single-time line, so both forms agree up to the first time stamp.
  return SensorAlarmLine(kind, adapter, sensor, time, text) + QStringLiteral(" - ") + AlarmTimeStamp(end, text.language);
}

QString WholeSampleErrorLine(double time, int lang) { return kWholeSampleError.text(lang) + AlarmTimeStamp(time, lang); }

}  // namespace dalvo
