// The main window's file and settings dialog commands: save and open of a process file, the
// units of measurement dialog, the sensor names editor, the graph scale settings, the bounds
// dialog and the limit check of the process shown.
#include <QCheckBox>
#include <QListWidget>

#include "alarms/ui/StoredCheckRun.h"
#include "alarms/ui/BoundsDialog.h"
#include "app/dialogs/SensorNamesDialog.h"
#include "app/dialogs/UnitsDialog.h"
#include "graphs/ui/ScaleDialog.h"
#include "app/main/MainWindow.h"
#include "app/table/ProcessBrowser.h"
#include "app/commands/ProcessFileCommands.h"
#include "app/table/StringGrid.h"
#include "store/ProcessTable.h"

namespace dalvo {

void MainWindow::connectDialogCommands() {
  action("AOpen")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  action("ASave")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(action("AOpen"), &QAction::triggered, this, [this] { ImportProcessFile(*this, *fileChooser_); });
  connect(action("ASave"), &QAction::triggered, this, [this] { ExportSelectedProcess(*this, *fileChooser_); });

  connect(action("itmDimensions"), &QAction::triggered, this, [this] {
    openSettingsDialog(SettingsDialog::Units, [this] {
      // A new unit changes every text of the table and every graph scale.
      return new UnitsDialog(
          paths_, text_.units, *prompter_, [this](const UnitSettings& units) { applyUnits(units); }, this);
    });
  });

  action("itmScaleTune")->setVisible(true);
  connect(action("itmScaleTune"), &QAction::triggered, this, [this] {
    openSettingsDialog(SettingsDialog::GraphScales, [this] {
      // Open graphs keep the scales they read; the table refreshes when the dialog closes. The
      // sensor types shown are those of the process on show, whichever is chosen meanwhile.
      auto* dialog =
          new ScaleDialog(paths_, table().process().layout(), text_, *prompter_, [this] { requestTableRefresh(); }, this);
      connect(this, &MainWindow::tableFilled, dialog,
              [this, dialog] { dialog->showProcess(table().process().layout(), text_); });
      return dialog;
    });
  });

  connect(action("itmAliasEdit"), &QAction::triggered, this, [this] {
    openSettingsDialog(SettingsDialog::SensorNames, [this] {
      SensorNamesDialog::Hooks hooks;
      hooks.minColumnWidth = [this] { return grid_->minColumnWidth(); };
      hooks.setMinColumnWidth = [this](int width) { grid_->setMinColumnWidth(width); };
      hooks.closed = [this] { requestTableRefresh(); };
      return new SensorNamesDialog(paths_, *prompter_, std::move(hooks), this);
    });
  });

  action("itmBoundAlarmTune")->setVisible(true);
  connect(action("itmBoundAlarmTune"), &QAction::triggered, this, [this] {
    openSettingsDialog(SettingsDialog::Limits, [this] {
      BoundsDialog::Hooks hooks;
      hooks.loadedLayout = [this] { return table().process().layout(); };
      hooks.textContext = [this] { return text_; };
      hooks.closed = [this] { requestTableRefresh(); };
      return new BoundsDialog(paths_, *prompter_, std::move(hooks), this);
    });
  });

  action("ACheckBoundsAlarm")->setVisible(true);
  connect(action("ACheckBoundsAlarm"), &QAction::triggered, this, [this] {
    StoredCheckRequest request;
    request.processListEmpty = list_->count() == 0;
    request.iniPath = browser_->selectedProcess();
    request.limitsPath = paths_.alarmFile();
    request.errorLines = cbErrorEnable_->isChecked();
    request.text = text_;
    StoredCheckRun::start(request, *this, *prompter_, this, VerticalScroller(grid_));
  });
}

}  // namespace dalvo
