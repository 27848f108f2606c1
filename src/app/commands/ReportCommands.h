// The main window's report commands: the report settings dialog, the print menu with one item
// per visible report (read anew each time the menu opens) and the building of a report of the
// process on show into a preview window.
#pragma once

namespace dalvo {

class MainWindow;
class ReportPreview;

void ConnectReportCommands(MainWindow& window);

// Shows the print menu's items as the report settings file has them now.
void RefreshPrintMenu(MainWindow& window);

// Builds report `number` of the table on show and opens its preview; null (after the message
// box) when the process has none of the report's columns or its samples cannot be read.
ReportPreview* BuildReport(MainWindow& window, int number);

}  // namespace dalvo
