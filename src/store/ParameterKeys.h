// Every section and key of a stored process's parameter file, spelled once: the readers, the
// writer and the download all name them through here.
#pragma once
#include <QString>

namespace dalvo::params {

inline constexpr char kProcessSection[] = "ProcParam";
inline constexpr char kNoteSection[] = "Note";

inline constexpr char kComment[] = "Comment";  // in kNoteSection; line breaks stored as 0x01

inline constexpr char kStartTime[] = "StartTime";  // hh:mm:ss
inline constexpr char kStartDay[] = "StartDay";
inline constexpr char kStartMonth[] = "StartMonth";
inline constexpr char kStartYear[] = "StartYear";
inline constexpr char kStopTime[] = "StopTime";  // hh:mm:ss, or "???" while recording
inline constexpr char kStopDay[] = "StopDay";
inline constexpr char kStopMonth[] = "StopMonth";
inline constexpr char kStopYear[] = "StopYear";
inline constexpr char kPoint[] = "Point";    // samples stored
inline constexpr char kPeriod[] = "Period";  // "10 sec", "1 min", "2 hour"

// What the stop time holds while the process is still recording.
inline constexpr char kRecordingStopTime[] = "???";

// Adapters are keyed by their stored number: Adapter01 ... Adapter99 (then Adapter100).
inline constexpr int kMaxAdapterKey = 100;
inline QString adapterKey(int number) {
  return QStringLiteral("Adapter") + QString::number(number).rightJustified(2, QLatin1Char('0'));
}

}  // namespace dalvo::params
