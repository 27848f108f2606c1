// Building a report of a process's table: the chosen columns found by their channels, their
// header texts, and the report data whose every text is the table's cell text as shown
// (display units, sensor names, decimal comma).
#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "reports/ReportData.h"
#include "reports/ReportSettings.h"

namespace dalvo {

class ProcessTable;


struct ReportColumns {
  std::vector<int> columns;  // table columns, in the report's order; a sensor may come twice
  QStringList titles;        // caption + " (" + quantity and unit + ")"
  bool empty() const { return columns.empty(); }
};

// The columns of `definition` present in `table`; absent sensors are left out and the rest
// close up. At most ten.
ReportColumns ResolveReportColumns(const ReportDefinition& definition, ProcessTable& table);

// The report of `table`: title, the comment when the definition asks for it, the date and time
// captions and the column titles as headers, and one row per data row of the table (the row
// count of the moment). The rows are read from `table` when the report draws them, so the
// caller hands over a table of its own that nobody else moves.
ReportData MakeReportData(const ReportDefinition& definition, const ReportColumns& columns,
                          std::shared_ptr<ProcessTable> table, const QString& comment);

// "The selected process has no data for this report" in the user's language.
QString NoReportDataText();
// "Building a Report".
QString BuildingReportText();

}  // namespace dalvo
