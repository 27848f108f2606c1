// Building the clipboard texts of the data table.
#include "desktop/ClipboardText.h"

#include <algorithm>

#include "store/ProcessTable.h"

namespace dalvo {

namespace {

// Every copy takes one path: copiedCells chooses the rectangle and writeCells turns it into text
// for a sink, block by block. WriteClipboardText passes on the caller's sink, while
// BuildClipboardText supplies one that gathers the blocks into a string.
const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

// Rows between two progress reports (and chances to stop).
constexpr int kRowsPerReport = 256;

// A selection wholly outside the table comes out empty by GridRect's rule: with 10 rows, rows
// 12..15 become 12..9.
GridRect clipped(const ProcessTable& table, GridRect r) {
  r.top = std::max(r.top, 0);
  r.left = std::max(r.left, 0);
  r.bottom = std::min(r.bottom, table.rowCount() - 1);
  r.right = std::min(r.right, table.columnCount() - 1);
  return r;
}

GridRect copiedCells(const ProcessTable& table, ClipboardCopyKind kind, const GridRect& selection) {
  return kind == ClipboardCopyKind::Table ? GridRect{0, 0, table.columnCount() - 1, table.rowCount() - 1}
                                          : clipped(table, selection);
}

// Rows top..bottom of columns left..right, handed to `sink` a block of rows at a time;
// `withDateTime` puts columns 0 and 1 first.
bool writeCells(ProcessTable& table, GridRect r, bool withDateTime, const ClipboardTextSink& sink,
                const CopyProgress& progress) {
  r = clipped(table, r);
  // An empty copy counts as finished, not stopped, and the sink is not called.
  if (r.isEmpty()) return true;
  QString out;
  for (int row = r.top; row <= r.bottom; ++row) {
    if (withDateTime) out += table.cell(row, 0) + kTab + table.cell(row, 1) + kTab;
    for (int column = r.left; column <= r.right; ++column) {
      if (column > r.left) out += kTab;
      out += table.cell(row, column);
    }
    out += kLineEnd;
    const int done = row - r.top + 1;
    // 600 rows go out as blocks of 256, 256 and 88, with progress told 256 and 512. The last block
    // goes out after the loop without a report.
    if (done % kRowsPerReport == 0) {
      sink(out);
      out.clear();
      // The block is already with the sink here, so a stopped copy leaves whole rows behind. An
      // empty progress function means the copy cannot be stopped.
      if (progress && !progress(done)) return false;
    }
  }
  sink(out);
  return true;
}

}  // namespace

QString TableClipboardText(ProcessTable& table) {
  // Dereferencing without a check relies on the empty progress: only a progress function can make
  // the result null.
  return *BuildClipboardText(table, ClipboardCopyKind::Table, {}, {});
}

QString SelectionClipboardText(ProcessTable& table, const GridRect& selection) {
  return *BuildClipboardText(table, ClipboardCopyKind::Selection, selection, {});
}

QString SelectionWithDateTimeClipboardText(ProcessTable& table, const GridRect& selection) {
  return *BuildClipboardText(table, ClipboardCopyKind::SelectionWithDateTime, selection, {});
}

std::optional<QString> BuildClipboardText(ProcessTable& table, ClipboardCopyKind kind, const GridRect& selection,
                                          const CopyProgress& progress) {
  QString text;
  if (!WriteClipboardText(table, kind, selection, [&text](const QString& part) { text += part; }, progress))
    return std::nullopt;
  return text;
}

bool WriteClipboardText(ProcessTable& table, ClipboardCopyKind kind, const GridRect& selection,
                        const ClipboardTextSink& sink, const CopyProgress& progress) {
  return writeCells(table, copiedCells(table, kind, selection), kind == ClipboardCopyKind::SelectionWithDateTime, sink,
                    progress);
}

int ClipboardCopyRows(const ProcessTable& table, ClipboardCopyKind kind, const GridRect& selection) {
  const GridRect r = copiedCells(table, kind, selection);
  return r.isEmpty() ? 0 : r.bottom - r.top + 1;
}

}  // namespace dalvo
