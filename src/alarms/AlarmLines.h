// The lines of the alarm window, shared by the live check and the check of a stored process:
// the message texts, the time stamp of each language and the sensor's display name.
#pragma once
#include <QString>
#include <cstdint>

#include "model/Language.h"
#include "model/TextContext.h"

namespace dalvo {

enum class AlarmKind { WholeSampleError, SensorError, BelowLimit, AboveLimit };

inline constexpr MessagePair kAlarmWindowCaption{"Выход значений за пределы", "Excess parameters"};

// "15.03.2024, 14:05:30" in Russian, "2024, 03.15, 14:05" in English.
QString AlarmTimeStamp(double dateTime, int lang);

// The message of one sensor: the kind's text, the sensor's display name (ColumnCaption, with
// the context's name) in quotes, and the time stamp; `end`, when given, is appended after " - ".
QString SensorAlarmLine(AlarmKind kind, std::uint8_t adapter, int sensor, double time, const TextContext& text);
QString SensorAlarmLine(AlarmKind kind, std::uint8_t adapter, int sensor, double time, double end, const TextContext& text);

// "Write error (all sensors). " + time stamp.
QString WholeSampleErrorLine(double time, int lang);

}  // namespace dalvo
