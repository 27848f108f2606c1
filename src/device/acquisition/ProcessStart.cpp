// Date repair and the names derived from a process's start.
#include "device/acquisition/ProcessStart.h"

#include "device/protocol/DeviceBlocks.h"
#include "model/DateTime.h"
#include "store/ProcessStore.h"

namespace dalvo {

// Turns a header's start fields into an existing date and a day count with fraction. The day is
// lowered only after year and month are settled, since both decide the month's length: 30 February
// 2023 drops to 28. Noon adds 0.5.
ProcessStart RepairedStart(const ProcessHeader& h) {
  ProcessStart s;
  s.year = 2000 + h.StartYear;
  s.month = h.StartMonth == 0 || h.StartMonth > 12 ? 1 : h.StartMonth;
  s.day = h.StartDay == 0 || h.StartDay > 31 ? 1 : h.StartDay;
  while (s.day > 28 && !isValidDate(s.year, s.month, s.day)) --s.day;
  s.hour = h.StartHour;
  s.minute = h.StartMinute;
  s.second = h.StartSecond;
  double date = 0;
  tryEncodeDate(s.year, s.month, s.day, date);
  s.start = date + (s.hour + s.minute / 60.0 + s.second / 3600.0) / 24.0;
  return s;
}

QString ProcessStart::BaseName() const { return ProcessBaseName(year, month, day, hour, minute); }

}  // namespace dalvo
