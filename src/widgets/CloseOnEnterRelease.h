// Settings dialogs close when the Enter key is released on the dialog or on any of its controls,
// as their Close button does.
#pragma once

class QWidget;

namespace dalvo {

// Call once the dialog's controls exist; the handler lives as long as the dialog.
void CloseOnEnterRelease(QWidget& dialog);

}  // namespace dalvo
