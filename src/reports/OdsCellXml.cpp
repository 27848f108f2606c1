// The date and time values are built digit by digit with the padding IsoDate and IsoDuration
// give; a field outside their widths takes those functions themselves.
#include "reports/OdsCellXml.h"

#include "model/DateTime.h"

namespace dalvo {

namespace {

// Printable ASCII that XML text and attribute values keep as it is.
bool isPlain(char16_t u) { return u >= 0x20 && u < 0x7F && u != '<' && u != '>' && u != '&' && u != '"'; }
char16_t unit(QChar c) { return c.unicode(); }
// A UTF-8 byte beyond ASCII becomes 0x80 to 0xFF here, even where char is signed, and isPlain
// turns it down.
char16_t unit(char c) { return uchar(c); }

// All or nothing: the whole text is checked before `out` grows, so a false result leaves `out`
// untouched. An empty text succeeds and adds nothing.
template <class Text>
bool appendPlain(QByteArray& out, const Text& text) {
  for (const auto c : text)
    if (!isPlain(unit(c))) return false;
  const qsizetype at = out.size();
  out.resize(at + text.size());
  char* p = out.data() + at;
  for (const auto c : text) *p++ = char(unit(c));
  return true;
}

// Width 4 takes 0 to 9999, and every other width is treated as two digits, 0 to 99.
bool fits(int value, int width) { return value >= 0 && value < (width == 4 ? 10000 : 100); }

// `value` (fits(value, width)) in `width` digits, zero-padded.
void appendDigits(QByteArray& out, int value, int width, char after = 0) {
  // Room for four digits and the character after them.
  char digits[5];
  // Filled from the last digit back: 7 in width 2 gives '7', then '0', so "07".
  for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = char('0' + value % 10);
  digits[width] = after;
  out.append(digits, after ? width + 1 : width);
}

bool appendIsoDate(QByteArray& out, double days) {
  const DateTimeFields f = decodeDateTime(days);
  // The fallback text passes through appendPlain too, so it can still fail and make the caller
  // drop the cell.
  if (!fits(f.year, 4) || !fits(f.month, 2) || !fits(f.day, 2)) return appendPlain(out, IsoDate(days));
  appendDigits(out, f.year, 4, '-');
  appendDigits(out, f.month, 2, '-');
  appendDigits(out, f.day, 2);
  return true;
}

// Hour 7, minute 5 and second 9 give PT07H05M09S.
bool appendIsoDuration(QByteArray& out, double dayFraction) {
  const DateTimeFields f = decodeDateTime(dayFraction);
  if (!fits(f.hour, 2) || !fits(f.minute, 2) || !fits(f.second, 2)) return appendPlain(out, IsoDuration(dayFraction));
  out += "PT";
  appendDigits(out, f.hour, 2, 'H');
  appendDigits(out, f.minute, 2, 'M');
  appendDigits(out, f.second, 2, 'S');
  return true;
}

}  // namespace

// Two decimals give "ceN2". appendTypedCell spells the same name in bytes, so the two must change
// together.
QString OdsNumberStyle(int decimals) { return QStringLiteral("ceN%1").arg(decimals); }

namespace {

// Writes straight into `out` and finds out on the way whether value and text are plain; if either
// is not, the half-written cell is cut off again.
template <class Text>
bool appendTypedCell(QByteArray& out, const ReportCellValue& value, const Text& text) {
  const qsizetype at = out.size();
  bool plain = false;
  switch (value.kind) {
    case ReportCellValue::Kind::Text: return false;
    case ReportCellValue::Kind::Number:
      out += "<table:table-cell table:style-name=\"ceN";
      out += QByteArray::number(value.decimals);
      out += "\" office:value-type=\"float\" office:value=\"";
      plain = appendPlain(out, PlainNumber(value.number));
      break;
    case ReportCellValue::Kind::Date:
      out += "<table:table-cell table:style-name=\"ceDate\" office:value-type=\"date\" office:date-value=\"";
      plain = appendIsoDate(out, value.number);
      break;
    case ReportCellValue::Kind::Time:
      // `seconds` picks only the style; the time value below carries its seconds either way.
      out += value.seconds ? QByteArrayLiteral("<table:table-cell table:style-name=\"ceTimes\"")
                           : QByteArrayLiteral("<table:table-cell table:style-name=\"ceTime\"");
      out += " office:value-type=\"time\" office:time-value=\"";
      plain = appendIsoDuration(out, value.number);
      break;
  }
  if (plain) {
    // The quote closes the value attribute that each case above left open.
    out += "\"><text:p>";
    plain = appendPlain(out, text);
  }
  if (!plain) {
    // Back to the length on entry, so the caller can write the cell another way.
    out.resize(at);
    return false;
  }
  out += "</text:p></table:table-cell>";
  return true;
}

}  // namespace

bool AppendTypedOdsCell(QByteArray& out, const ReportCellValue& value, QByteArrayView utf8) {
  return appendTypedCell(out, value, utf8);
}

}  // namespace dalvo
