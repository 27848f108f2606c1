// The main window's file and settings dialog commands: save and open of a process file, the
// units of measurement dialog and the sensor names editor.
#include "app/TfrmAliasEdit.h"
#include "app/TfrmDimensions.h"
#include "app/TForm1.h"
#include "app/ProcessFileCommands.h"
#include "app/StringGrid.h"

namespace dalvo {

void TForm1::connectDialogCommands() {
  action("AOpen")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  action("ASave")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(action("AOpen"), &QAction::triggered, this, [this] { AOpenExecute(*this, *fileChooser_); });
  connect(action("ASave"), &QAction::triggered, this, [this] { ASaveExecute(*this, *fileChooser_); });

  connect(action("itmDimensions"), &QAction::triggered, this, [this] {
    openSettingsDialog(SettingsDialog::Units, [this] {
      // A new unit changes every text of the table and every graph scale.
      return new TfrmDimensions(
          paths_, text_.units, *prompter_, [this](const UnitSettings& units) { applyUnits(units); }, this);
    });
  });

  connect(action("itmAliasEdit"), &QAction::triggered, this, [this] {
    openSettingsDialog(SettingsDialog::SensorNames, [this] {
      TfrmAliasEdit::Hooks hooks;
      hooks.minColumnWidth = [this] { return grid_->minColumnWidth(); };
      hooks.setMinColumnWidth = [this](int width) { grid_->setMinColumnWidth(width); };
      hooks.closed = [this] { requestTableRefresh(); };
      return new TfrmAliasEdit(paths_, *prompter_, std::move(hooks), this);
    });
  });
}

}  // namespace dalvo
