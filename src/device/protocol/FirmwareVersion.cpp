// Parsing of the firmware date and the version text in both languages.
#include "device/protocol/FirmwareVersion.h"

#include "model/Language.h"
#include "model/MonthNames.h"

namespace dalvo {

namespace {
constexpr MessagePair kVersionPrefix{"Версия Далво-2.5: ", "Dalvo-2.5 version: "};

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
  d.dayDigits[0] = char(b[0]);
  d.dayDigits[1] = char(b[1]);
  d.yearDigits[0] = char(b[4]);
  d.yearDigits[1] = char(b[5]);
  return d;
}

QString VersionText(const FirmwareDate& d, int lang) {
  QString text = kVersionPrefix.text(lang);
  if (d.dayDigits[0] != '0') text += QChar(d.dayDigits[0]);
  text += QChar(d.dayDigits[1]);
  text += QChar(' ') + monthName(d.month, lang) + QStringLiteral(" 20");
  text += QChar(d.yearDigits[0]);
  text += QChar(d.yearDigits[1]);
  return text;
}

}  // namespace dalvo
