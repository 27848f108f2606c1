// The words of everything the instrument's side reports: the status messages, the note on the
// current exchange and the reasons a line failed, each a Russian and English text pair.
#pragma once
#include <QString>

#include "device/status/DeviceStatus.h"

namespace dalvo {

QString StatusText(const DeviceStatus& status, int lang);
// "Version Read", "Last Read - 12:07", ...; one "..." per failed send follows.
QString LinkNoteText(const LinkNote& note, int lang);
QString LineFailureText(const LineFailure& failure, int lang);
// "Dalvo-2.5 version: 5 march 2019" / "Версия Далво-2.5: 5 марта 2019".
QString VersionText(const FirmwareDate& date, int lang);
// "31 january 2020, 23:59": the start of a stored process as the status line names it.
QString ProcessStartText(double start, int lang);

}  // namespace dalvo
