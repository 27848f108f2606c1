// The texts the table puts on the clipboard: tab-separated cells, rows ended by CR LF, exactly
// the texts the table shows. Plain functions so they run without a display.
#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "desktop/GridRect.h"

namespace dalvo {

class ProcessTable;

// Every row (captions included), every column.
QString TableClipboardText(ProcessTable& table);
// The cells of `selection`, row by row.
QString SelectionClipboardText(ProcessTable& table, const GridRect& selection);
// As SelectionClipboardText, each row led by its date and time cells.
QString SelectionWithDateTimeClipboardText(ProcessTable& table, const GridRect& selection);

// Cells of a copy: every cell of the table, the selection, or the selection with date and time.
enum class ClipboardCopyKind { Table, Selection, SelectionWithDateTime };
// Told the rows done so far after each block of rows; returns false to stop the copy.
using CopyProgress = std::function<bool(int rowsDone)>;
// The text of a copy of `table` (`selection` is not used for a whole-table copy), built row by
// row; nothing when `progress` stopped it. Runs on any thread that owns `table`.
std::optional<QString> BuildClipboardText(ProcessTable& table, ClipboardCopyKind kind, const GridRect& selection,
                                          const CopyProgress& progress);
// The same text handed to `sink` a block of rows at a time, so a command can print a table of
// any length without holding it; false when `progress` stopped it.
using ClipboardTextSink = std::function<void(const QString& part)>;
bool WriteClipboardText(ProcessTable& table, ClipboardCopyKind kind, const GridRect& selection,
                        const ClipboardTextSink& sink, const CopyProgress& progress);
// Rows a copy of `kind` takes from `table`, for the progress bar's length.
int ClipboardCopyRows(const ProcessTable& table, ClipboardCopyKind kind, const GridRect& selection);

}  // namespace dalvo
