// The main window's command AGraph (Edit menu and the table's pop-up): a single-column graph of
// the channel whose column the table selection begins in.
#pragma once

namespace dalvo {

class TForm1;

void ConnectGraphCommand(TForm1& form);
// Opens the graph of the selected column; nothing for a date or time column or a table of fewer
// than two samples. Returns whether a window was opened.
bool AGraphExecute(TForm1& form);

}  // namespace dalvo
