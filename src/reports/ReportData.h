// What a report prints, independent of where it comes from: the title, the comment, the
// column headers and the data rows, fetched one at a time so a report of any length costs the
// memory of one page.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "reports/ReportRowCells.h"

namespace dalvo {

struct ReportData {
  QString title;
  QString comment;      // empty: no comment line
  QStringList headers;  // date, time, then one per value column (1..10 value columns)
  int rowCount = 0;
  // The texts of data row r (0-based), one per header, as the table shows them.
  std::function<QStringList(int row)> rowTexts;
  // The same texts as UTF-8 into `cells` (cleared first), where the report makes its rows as
  // bytes; unset otherwise (ReadRowCells then converts rowTexts).
  std::function<void(int row, ReportRowCells& cells)> rowCells;

  int valueColumns() const { return int(headers.size()) - 2; }
};

// Row `row` of `data` as bytes, from rowCells when the report has it.
inline void ReadRowCells(const ReportData& data, int row, ReportRowCells& cells) {
  if (data.rowCells) {
    data.rowCells(row, cells);
    return;
  }
  cells.assign(data.rowTexts(row));
}

}  // namespace dalvo
