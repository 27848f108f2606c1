// The texts the table puts on the clipboard: tab-separated cells, rows ended by CR LF, exactly
// the texts the table shows. Plain functions so they run without a display.
#pragma once
#include <QString>

#include "desktop/GridRect.h"

namespace dalvo {

class ProcessTable;

// Every row (captions included), every column.
QString TableClipboardText(ProcessTable& table);
// The cells of `selection`, row by row.
QString SelectionClipboardText(ProcessTable& table, const GridRect& selection);
// As SelectionClipboardText, each row led by its date and time cells.
QString SelectionWithDateTimeClipboardText(ProcessTable& table, const GridRect& selection);

}  // namespace dalvo
