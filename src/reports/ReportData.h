// What a report prints, independent of where it comes from: the title, the comment, the
// column headers and the data rows, fetched one at a time so a report of any length costs the
// memory of one page.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace dalvo {

struct ReportData {
  QString title;
  QString comment;      // empty: no comment line
  QStringList headers;  // date, time, then one per value column (1..10 value columns)
  int rowCount = 0;
  // The texts of data row r (0-based), one per header, as the table shows them.
  std::function<QStringList(int row)> rowTexts;

  int valueColumns() const { return int(headers.size()) - 2; }
};

}  // namespace dalvo
