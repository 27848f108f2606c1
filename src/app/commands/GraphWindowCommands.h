// The main window's graph commands (Edit menu and the table's pop-up): AGraph, a single-column
// graph of the channel whose column the table selection begins in, and AGraphUnivers, the
// multi-column graph of the process on show.
#pragma once

namespace dalvo {

class MainWindow;

void ConnectGraphCommand(MainWindow& form);
// Opens the graph of the selected column; nothing for a date or time column or a table of fewer
// than two samples. Returns whether a window was opened.
bool OpenGraphWindow(MainWindow& form);
// Opens the multi-column graph; nothing for a table of fewer than two samples.
bool OpenGraphSetWindow(MainWindow& form);

}  // namespace dalvo
