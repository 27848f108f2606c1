// Parsing of the firmware date.
#include "device/protocol/FirmwareVersion.h"

namespace dalvo {

namespace {
// Turns six ASCII digits into a date, testing them all before the arithmetic, so each subtraction
// of '0' gives 0 to 9.
bool isDigit(quint8 c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<FirmwareDate> ParseFirmwareDate(const quint8* b) {
  for (int i = 0; i < 6; ++i)
    if (!isDigit(b[i])) return std::nullopt;
  FirmwareDate d;
  d.day = (b[0] - '0') * 10 + (b[1] - '0');
  d.month = (b[2] - '0') * 10 + (b[3] - '0');
  d.year = (b[4] - '0') * 10 + (b[5] - '0');
  if (d.month < 1 || d.month > 12) return std::nullopt;
  // The characters are kept beside the numbers, so a leading zero survives.
  d.dayDigits[0] = char(b[0]);
  d.dayDigits[1] = char(b[1]);
  d.yearDigits[0] = char(b[4]);
  d.yearDigits[1] = char(b[5]);
  return d;
}

}  // namespace dalvo
