// The start of a process as the store keeps it, from the start fields of its directory block.
// Instruments have been seen to store impossible dates, so the date is repaired first: a month
// of 0 or above 12 becomes 1, a day of 0 or above 31 becomes 1, and a day the month does not
// have (31 April, 30 February) becomes the month's last day.
#pragma once
#include <QString>

namespace dalvo {

struct ProcessHeader;

struct ProcessStart {
  int year = 2000, month = 1, day = 1;  // repaired; year in full
  int hour = 0, minute = 0, second = 0;
  double start = 0;  // days since 30.12.1899, as ReadStart reads it back from the stored pair

  // Base name YYMMDD_hhmm of the stored pair.
  QString BaseName() const;
};

ProcessStart RepairedStart(const ProcessHeader& header);

}  // namespace dalvo
