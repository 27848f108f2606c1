// Report columns and data from a process table.
#include "reports/ReportBuilder.h"

#include <algorithm>

#include "model/DateTime.h"
#include "model/Language.h"
#include "model/Measurement.h"
#include "store/ProcessTable.h"
#include "store/RowStream.h"

namespace dalvo {

namespace {
const MessagePair kNoData{"Выбранный процесс не содержит данных для данного отчета",
                          "The selected process has no data for this report"};
const MessagePair kBuilding{"Построение отчета", "Building a Report"};
// The rows of a report read from the table's process in blocks: the rows of a page or of an
// export, taken in order, cost one file read a block instead of a seek and a read each. Rows the
// stream does not deliver (after a failed read) are read through the table, which shows what is
// missing as such.
class ReportRows {
 public:
  ReportRows(std::shared_ptr<ProcessTable> table, std::vector<int> columns)
      : table_(std::move(table)), columns_(std::move(columns)) {
    for (int c : columns_) {
      const StoredChannel* channel = table_->channelOf(c);
      valueIndexes_.push_back(channel ? channel->column : -1);
    }
  }

  void cells(int sample, ReportRowCells& out) {
    const int row = sample + ProcessTable::kCaptionRows;
    out.clear();
    if (sample < 0 || sample >= table_->samples()) {
      for (int c = 0; c < int(columns_.size()) + 2; ++c) out.addCell(table_->cell(row, c < 2 ? c : columns_[std::size_t(c - 2)]));
      return;
    }
    const double time = table_->sampleTime(sample);
    appendDateTime(out.text(), "d.m.yyyy", time);
    out.endCell();
    appendDateTime(out.text(), table_->timePattern(), time);
    out.endCell();
    const bool streamed = reach(sample);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const int index = valueIndexes_[i];
      if (streamed && index >= 0 && index < block_.valuesPerRow) {
        table_->appendValueText(columns_[i], WordToFloat(block_.bits(int(sample - block_.firstRow), index)), out.text());
        out.endCell();
      } else {
        out.addCell(table_->cell(row, columns_[i]));
      }
    }
  }

  QStringList texts(int sample) {
    cells(sample, scratch_);
    return scratch_.texts();
  }

 private:
  // Whether the current block holds `sample`, reading on from the last block or from `sample`.
  bool reach(qint64 sample) {
    if (block_.words && sample >= block_.firstRow && sample < block_.firstRow + block_.rows) return true;
    block_ = {};
    if (sample >= table_->process().pointCount()) return false;
    if (!stream_ || stream_->position() != sample) stream_ = std::make_unique<RowStream>(table_->process(), sample);
    return stream_->next(block_) && block_.words && sample >= block_.firstRow &&
           sample < block_.firstRow + block_.rows;
  }

  std::shared_ptr<ProcessTable> table_;
  std::vector<int> columns_;
  std::vector<int> valueIndexes_;  // each column's position in a stored row
  std::unique_ptr<RowStream> stream_;
  RowBlock block_;
  ReportRowCells scratch_;
};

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
  auto rows = std::make_shared<ReportRows>(table, columns.columns);
  data.rowTexts = [rows](int r) { return rows->texts(r); };
  data.rowCells = [rows](int r, ReportRowCells& cells) { rows->cells(r, cells); };
  return data;
}

QString NoReportDataText() { return kNoData.text(); }
QString BuildingReportText() { return kBuilding.text(); }

}  // namespace dalvo
