// The instrument's firmware date (reply of the version command): six ASCII digits DDMMYY and
// its packed form.
#pragma once
#include <QtGlobal>
#include <optional>

namespace dalvo {

struct FirmwareDate {
  int day = 0;    // 0..99 as sent; only the month is validated
  int month = 0;  // 1..12
  int year = 0;   // two digits, 2000 + year
  char dayDigits[2] = {'0', '0'};
  char yearDigits[2] = {'0', '0'};

  // day + month * 32 + year * 512, the form the screen window compares against.
  int Packed() const { return day + month * 32 + year * 512; }
};

// Empty when a byte is not a decimal digit or the month is not 1..12.
std::optional<FirmwareDate> ParseFirmwareDate(const quint8* sixBytes);

}  // namespace dalvo
