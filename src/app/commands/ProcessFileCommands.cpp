// The save and open commands: dialogs, remembered folders and the messages of a transfer.
#include "app/commands/ProcessFileCommands.h"

#include <QDir>

#include "app/table/CommentEditor.h"
#include "widgets/FileChooser.h"
#include "desktop/FileDialogFolders.h"
#include "app/main/MainWindow.h"
#include "app/table/ProcessBrowser.h"
#include "store/ProcessExport.h"
#include "platform/Prompter.h"

namespace dalvo {

namespace {

void warn(Prompter& prompter, const QString& text) { prompter.ask(text, PromptIcon::Warning, PromptButtons::Ok); }

}  // namespace

void ExportSelectedProcess(MainWindow& window, FileChooser& chooser) {
  const QString iniPath = window.browser().selectedProcess();
  if (iniPath.isEmpty()) return;
  Prompter& prompter = window.prompter();
  // The file carries the comment as the user sees it, not as it was five seconds ago.
  window.flushComment();
  if (const TransferResult sources = CheckExportSources(iniPath); !sources.ok()) {
    warn(prompter, sources.text(window.textContext().language));
    return;
  }
  QString offered = ExportDialogStart(window.settings(), UserDocumentsFolder(), iniPath).path();
  for (;;) {
    const QString target = QDir::toNativeSeparators(
        chooser.chooseSaveFile(&window, kSaveProcessTitle.text(), offered, FileDialogFilters(ProcessFileFilter())));
    if (target.isEmpty()) return;
    RememberSaveFolder(window.settings(), target);
    const TransferResult result = ExportProcess(iniPath, target, &window);
    if (result.failure == TransferFailure::TargetNotCreated) {
      if (prompter.ask(result.text(window.textContext().language), PromptIcon::Warning, PromptButtons::AbortRetryIgnore, PromptButton::Retry) !=
          PromptButton::Retry)
        return;
      offered = target;
      continue;
    }
    if (!result.ok()) warn(prompter, result.text(window.textContext().language));
    return;
  }
}

void ImportProcessFile(MainWindow& window, FileChooser& chooser) {
  QString offered = ImportDialogStart(window.settings(), UserDocumentsFolder()).path();
  for (;;) {
    const QString source = QDir::toNativeSeparators(
        chooser.chooseOpenFile(&window, kOpenFileTitle.text(), offered, FileDialogFilters(ProcessFileFilter())));
    if (source.isEmpty()) return;
    RememberReadFolder(window.settings(), source);
    // A pending comment edit would otherwise be written into the process imported over it.
    window.flushComment();
    const TransferResult result = ImportProcess(source, window.paths().dataDir(), &window);
    if (result.failure == TransferFailure::SourceNotOpened) {
      offered = source;
      continue;
    }
    if (!result.ok()) warn(window.prompter(), result.text(window.textContext().language));
    if (result.failure == TransferFailure::Damaged) return;  // nothing was written

    window.buildProcessList();
    // The process on show may have been replaced: table and comment are read afresh.
    window.comment().clear();
    window.browser().markUnitsChanged();
    window.fillTable();
    return;
  }
}

}  // namespace dalvo
