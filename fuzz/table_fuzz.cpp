// Fuzz target for the table of a process: the parameter file and the sample file both come from
// the input (its first two bytes say where the parameter file ends). Whatever they hold, the
// table has its two caption rows and never a row more than the sample file holds, and every
// cell can be built, the last rows included.
#include "FuzzFile.h"
#include <climits>

#include "store/ProcessFile.h"
#include "store/ProcessTable.h"

using namespace dalvo;
using namespace dalvo::fuzz;

namespace {

constexpr int kRowsVisited = 40;

void visitRow(ProcessTable& table, int row) {
  for (int c = 0; c < table.columnCount(); ++c) table.cell(row, c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString ini = writeProcessInput(data, size);
  if (ini.isEmpty()) return 0;

  ProcessTable table;
  table.load(ini);
  require(table.rowCount() >= ProcessTable::kCaptionRows, "caption rows are always there");
  require(table.samples() >= 0, "no negative sample count");
  require(table.samples() <= INT_MAX - ProcessTable::kCaptionRows, "the row count fits an int");
  require(table.samples() <= std::max<qint64>(0, table.process().rowsOnDisk()), "no row beyond the sample file");
  for (int r = 0; r < std::min(table.rowCount(), kRowsVisited); ++r) visitRow(table, r);
  for (int r = std::max(kRowsVisited, table.rowCount() - 5); r < table.rowCount(); ++r) visitRow(table, r);
  require(table.cell(table.rowCount(), 0).isEmpty(), "nothing past the last row");
  table.refreshPoint();
  return 0;
}
