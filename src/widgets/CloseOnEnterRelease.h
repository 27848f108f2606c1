// Settings dialogs close when the Enter key is released on the dialog or on any of its controls,
// as their Close button does, provided the dialog saw that Enter pressed with no list open:
// Enter in an open drop-down list only picks the entry, and the release of the Enter that chose
// the menu command opening the dialog does not close it at once.
#pragma once

class QWidget;

namespace dalvo {

// Call once the dialog's controls exist; the handler lives as long as the dialog.
void CloseOnEnterRelease(QWidget& dialog);

}  // namespace dalvo
