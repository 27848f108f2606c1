// Date-times as doubles counting days since 30.12.1899, the representation every stored file
// and every printed time of the program is based on.
#pragma once
#include <QByteArray>
#include <QString>

namespace dalvo {

struct DateTimeFields {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, msec = 0;
};

bool isValidDate(int year, int month, int day);
// False (and `out` untouched) when the date does not exist.
bool tryEncodeDate(int year, int month, int day, double& out);
double encodeTime(int hour, int minute, int second, int msec = 0);
// Fields of a date-time, rounded to the nearest millisecond first.
DateTimeFields decodeDateTime(double t);

// Formats with the tokens d dd m mm yy yyyy h hh n nn s ss (m/mm right after an hour token
// means minutes); every other character is copied. Example patterns: "d.m.yyyy", "hh:mm:ss",
// "d.mm.yyyy, hh:mm", "dd.mm.yy\r hh:nn".
QString formatDateTime(const char* pattern, double t);
// The same text appended to `out` (ASCII).
void appendDateTime(QByteArray& out, const char* pattern, double t);

}  // namespace dalvo
