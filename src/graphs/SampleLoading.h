// Loading what a growing process gained into the value lines of a graph: which rows are new,
// one pass over them for every plotted column, and what the window must tell the user.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "graphs/ValueLine.h"
#include "store/ProcessFile.h"

namespace dalvo {

enum class GraphLoadResult {
  Unchanged,       // nothing new
  Loaded,          // new points appended (or all reloaded)
  FileUnreadable,  // the sample file could not be read; nothing counts as loaded
  FileShort,       // the sample file holds fewer rows than Point says; what it holds is plotted
  Cancelled,       // keepGoing said stop; what was read so far is plotted
};

// One value of a sample row and the line its samples go to.
struct PlottedColumn {
  int column = 0;  // position within the row; a column the row does not have gets nothing
  ValueLineAppender line;
};

class SampleLoading {
 public:
  // The next load reads every row again.
  void forget() {
    loaded_ = 0;
    unreadableAt_ = -1;
  }
  // Rows shown so far.
  int loaded() const { return loaded_; }
  // Sample rows read since the graph was made.
  qint64 rowsRead() const { return rowsRead_; }
  // Asked between blocks of rows; false stops a load (dalvo-cli on SIGINT or SIGTERM).
  void setKeepGoing(std::function<bool()> keepGoing) { keepGoing_ = std::move(keepGoing); }

  // Reads Point again and says from which row to load: 0 when `reloadAll`, nothing when the graph
  // is up to date. A file that could not be read is tried again when Point changes or the file
  // reappears.
  std::optional<int> firstPending(ProcessFile& process, bool reloadAll);
  // Appends rows [first, Point) to every column in one pass over the file.
  GraphLoadResult load(const ProcessFile& process, int first, std::vector<PlottedColumn>& columns);

 private:
  int loaded_ = 0;
  int unreadableAt_ = -1;  // the Point at which the sample file could not be read
  qint64 rowsRead_ = 0;
  std::function<bool()> keepGoing_;
};

}  // namespace dalvo
