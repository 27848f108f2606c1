// The save and open commands of the main window: one stored process to a ".dlv6" file and
// back. The file work is ProcessExport's; these run the dialogs and show its messages.
#pragma once

namespace dalvo {

class FileChooser;
class MainWindow;

// Exports the process selected in the list (nothing when the list is empty). A target that
// cannot be created offers Abort, Retry and Ignore; Retry shows the save dialog again.
void ExportSelectedProcess(MainWindow& window, FileChooser& chooser);

// Imports a chosen file into the store, replacing a stored process of the same name, and
// rebuilds the list (it keeps its selected index). A file that cannot be opened brings the
// open dialog back.
void ImportProcessFile(MainWindow& window, FileChooser& chooser);

}  // namespace dalvo
