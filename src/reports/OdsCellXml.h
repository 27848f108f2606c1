// A typed spreadsheet cell (number, date, time) as ODS table XML, made straight as bytes: the
// texts and values of such cells are plain ASCII, which needs no escaping. The bytes are those
// the XML writer gives the same cell.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "reports/ReportCellValue.h"

namespace dalvo {

// The cell style of a number shown with `decimals` digits after its comma.
QString OdsNumberStyle(int decimals);

// Appends the cell of `value` (a number, date or time) showing its text, given as UTF-8. False, with nothing
// appended, for a text cell or where a character would need escaping: the XML writer then
// writes that cell.
bool AppendTypedOdsCell(QByteArray& out, const ReportCellValue& value, QByteArrayView utf8);

}  // namespace dalvo
