// Report columns and data from a process table.
#include "reports/ReportBuilder.h"

#include <algorithm>

#include "model/Language.h"
#include "model/Measurement.h"
#include "store/ProcessTable.h"

namespace dalvo {

namespace {
const MessagePair kNoData{"Выбранный процесс не содержит данных для данного отчета",
                          "The selected process has no data for this report"};
const MessagePair kBuilding{"Построение отчета", "Building a Report"};
}  // namespace

ReportColumns ResolveReportColumns(const ReportDefinition& definition, ProcessTable& table) {
  ReportColumns out;
  for (const ReportColumnChoice& choice : definition.columns) {
    if (int(out.columns.size()) == kReportColumnCount) break;
    const int column = table.columnOf(choice.adapter, choice.sensor);
    if (column == 0) continue;
    out.columns.push_back(column);
    out.titles << table.cell(0, column) + QStringLiteral(" (") + table.cell(1, column) + QLatin1Char(')');
  }
  return out;
}

ReportData MakeReportData(const ReportDefinition& definition, const ReportColumns& columns,
                          std::shared_ptr<ProcessTable> table, const QString& comment) {
  ReportData data;
  data.title = definition.title;
  data.comment = definition.addComment ? comment : QString();
  data.headers << table->cell(0, 0) << table->cell(0, 1) << columns.titles;
  data.rowCount = std::max(0, table->rowCount() - ProcessTable::kCaptionRows);
  data.rowTexts = [table, cols = columns.columns](int r) {
    const int row = r + ProcessTable::kCaptionRows;
    QStringList cells;
    cells.reserve(int(cols.size()) + 2);
    cells << table->cell(row, 0) << table->cell(row, 1);
    for (int c : cols) cells << table->cell(row, c);
    return cells;
  };
  return data;
}

QString NoReportDataText() { return kNoData.text(); }
QString BuildingReportText() { return kBuilding.text(); }

}  // namespace dalvo
