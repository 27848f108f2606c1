// Process list, table fill and deletion.
#include "app/table/ProcessBrowser.h"

#include <QDir>
#include <QListWidget>
#include <QSignalBlocker>

#include "app/table/CommentEditor.h"
#include "app/table/ProcessTableModel.h"
#include "app/table/StringGrid.h"
#include "model/Language.h"
#include "model/Measurement.h"
#include "store/ProcessList.h"
#include "store/ShortSampleFile.h"
#include "store/ProcessStore.h"
#include "model/TextContext.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace dalvo {

namespace {
// Keeps the process list, the table and the comment box on the same process. A selection made by
// the user leads to fillTable(), which saves the old comment, loads the new one and has the model
// refresh or start afresh. Code that changes the list itself blocks the list's signals, so that a
// fill runs only where it is called for. Entry i of fileNames_ belongs to row i of the list, and
// both must change together.
const MessagePair kCantReadData{"Не удается прочитать файл данных ", "Can't read data file "};
const MessagePair kDeleteQuestion{"Вы действительно хотите удалить с диска информацию о процессе регистрации?",
                                  "Delete files? Are you sure?"};
const MessagePair kDeletion{"Удаление ", "Deletion "};
const MessagePair kCantDelete{"Не могу удалить ", "Can't delete file "};
const MessagePair kRowsNotShown{"Таблица показывает первые %1 из %2 отсчетов; копирование, отчеты, графики и проверка берут все",
                                "The table shows the first %1 of %2 samples; copies, reports, graphs and the check take them all"};
}  // namespace

ProcessBrowser::ProcessBrowser(const ProgramPaths& paths, const TextContext& text, Prompter& prompter,
                               StatusSink& status, QListWidget* list, StringGrid* grid, CommentEditor* comment,
                               QObject* parent)
    : QObject(parent),
      paths_(paths),
      text_(text),
      prompter_(prompter),
      status_(status),
      list_(list),
      grid_(grid),
      model_(grid->tableModel()),
      comment_(comment) {
  // The row is -1 when the list loses its current entry; there is nothing to fill then.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) fillTable();
  });
  // Clicking the entry that is already current changes no row, so the click itself has to trigger
  // the refresh.
  connect(list_, &QListWidget::itemClicked, this, [this] { fillTable(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { fillTable(); });
}

QString ProcessBrowser::selectedProcess() const {
  const int row = list_->currentRow();
  if (row < 0 || row >= fileNames_.size()) return {};
  return paths_.processFile(fileNames_[row]);
}

void ProcessBrowser::relabel() {
  for (int i = 0; i < fileNames_.size() && i < list_->count(); ++i)
    list_->item(i)->setText(ProcessListLine(paths_.processFile(fileNames_[i]), text_));
  model_->setTextContext(text_);
}

void ProcessBrowser::buildProcessList(Temporaries temporaries) {
  // The selection follows the process the user chose, wherever the rebuilt list puts it; its
  // row number is kept only when that process is gone.
  const int rememberedRow = list_->currentRow();
  // Looked up before fileNames_ is replaced, because the row number only has meaning in the old
  // order.
  const QString rememberedName = rememberedRow >= 0 && rememberedRow < fileNames_.size() ? fileNames_[rememberedRow] : QString();
  const ProcessListing listing = temporaries == Temporaries::Remove ? dalvo::BuildProcessList(paths_.dataDir(), text_)
                                                                    : ListStoredProcesses(paths_.dataDir(), text_);
  fileNames_ = listing.fileNames;
  // Clearing, refilling and selecting would each report a changed row and start a fill.
  const QSignalBlocker blocker(list_);
  list_->clear();
  list_->addItems(listing.lines);
  const int count = list_->count();
  // With C chosen in A, B, C, a rebuilt list X, A, B, C selects row 3. If only A and B remain, old
  // row 2 is out of range and the last row, 1, is selected.
  const int sameProcess = rememberedName.isEmpty() ? -1 : int(fileNames_.indexOf(rememberedName));
  if (sameProcess >= 0)
    list_->setCurrentRow(sameProcess);
  else if (rememberedRow >= 0 && rememberedRow < count)
    list_->setCurrentRow(rememberedRow);
  else if (count > 0)
    list_->setCurrentRow(count - 1);
}

void ProcessBrowser::fillTable() {
  // Only the Retry answer goes round again, and the selection is then read anew.
  for (;;) {
    const QString path = selectedProcess();
    if (path.isEmpty()) return;
    // Must come before load(), which points the comment box at the new path.
    comment_->flushComment();
    current_ = path;
    comment_->load(path);
    const bool refresh = path == previousFill_ && !unitsChanged_;
    unitsChanged_ = false;
    previousFill_ = path;
    const int oldRows = model_->rowCount();
    // Taken before the fill changes the row count. With no more than two rows there is no sample
    // row to follow.
    const bool lastRowWasCurrent = oldRows > 2 && grid_->currentRow() == oldRows - 1;
    const auto result =
        model_->fill(path, refresh ? ProcessTableModel::FillKind::Refresh : ProcessTableModel::FillKind::Full, text_);
    // The grid sets widths itself on a model reset, but a refresh causes none and may still bring
    // longer caption words.
    grid_->applyColumnWidths();
    if (result == ProcessTable::LoadResult::SampleFileUnreadable) {
      const PromptButton answer = prompter_.ask(kCantReadData.text() + QDir::toNativeSeparators(SampleFilePath(path)),
                                                PromptIcon::Warning, PromptButtons::RetryCancel);
      if (answer == PromptButton::Retry) continue;
      emit tableFilled();
      return;
    }
    followCurrentRow(!refresh, lastRowWasCurrent);
    tellShortFile(refresh);
    emit tableFilled();
    return;
  }
}

void ProcessBrowser::tellShortFile(bool refresh) {
  QStringList notes{ShortSampleFileNote(model_->table().process(), text_.language)};
  if (const qint64 left = model_->samplesNotShown(); left > 0) {
    // For 1,500,000 samples the view holds 1,048,576 and leaves 451,424 out; adding the two gives
    // the total for the message.
    const qint64 shown = model_->rowCount() - ProcessTable::kCaptionRows;
    notes << kRowsNotShown.text(text_.language).arg(shown).arg(shown + left);
  }
  // Drops empty notes, so the joined text has no stray separator.
  notes.removeAll(QString());
  const QString note = notes.join(QStringLiteral("; "));
  if (!note.isEmpty() && (!refresh || note != shortFileNote_)) status_.showStatus(note);
  // Stored even when empty, so a note that disappears and later returns is shown again.
  shortFileNote_ = note;
}

void ProcessBrowser::followCurrentRow(bool full, bool lastRowWasCurrent) {
  const int rows = model_->rowCount();
  const int columns = model_->columnCount();
  if (rows <= ProcessTable::kCaptionRows || columns <= ProcessTable::kFixedColumns) return;
  // On a refresh the cursor moves only if it stood on the last row: at row 11 of 12 it goes to row
  // 19 when the table grows to 20, while at row 7 it stays.
  if (!full && !lastRowWasCurrent) return;
  int column = grid_->currentColumn();
  // The user's column is kept when it is still a data column; otherwise the first data column is
  // used.
  if (column < ProcessTable::kFixedColumns || column >= columns) column = ProcessTable::kFixedColumns;
  grid_->setCurrentCell(rows - 1, column);
}

void ProcessBrowser::deleteSelectedProcess() {
  const int index = list_->currentRow();
  if (index < 0 || index >= fileNames_.size()) return;
  if (prompter_.ask(kDeleteQuestion.text(), PromptIcon::Question, PromptButtons::YesNo, PromptButton::No) !=
      PromptButton::Yes)
    return;
  const QString name = fileNames_[index];
  const QString path = paths_.processFile(name);
  status_.showStatus(kDeletion.text() + name);
  // An unwritten comment edit of this process must not bring its parameter file back.
  if (comment_->iniPath() == path) comment_->clear();
  for (const QString& failed : DeleteProcess(path))
    prompter_.ask(kCantDelete.text() + QDir::toNativeSeparators(failed), PromptIcon::Warning, PromptButtons::Ok);
  fileNames_.removeAt(index);
  {
    const QSignalBlocker blocker(list_);
    // takeItem hands the entry over to the caller, who must delete it. The blocked signal would
    // otherwise start a fill in the middle of the deletion.
    delete list_->takeItem(index);
  }
  if (path == current_) {
    // The table must not go on showing a process that is no longer stored.
    model_->clear();
    current_.clear();
    // Forgotten too, so a process stored later under the same path is filled from scratch.
    previousFill_.clear();
  }
  const int count = list_->count();
  if (count == 0) return;
  {
    const QSignalBlocker blocker(list_);
    // Deleting row 2 of 5 selects the entry that moved up to row 2; deleting row 4 of 5 selects
    // row 3.
    list_->setCurrentRow(index < count ? index : count - 1);
  }
  // The selection was made with signals blocked, so the fill is called here, once.
  fillTable();
}

int ProcessBrowser::findColumn(int adapterNumber, int sensor) const {
  return model_->table().columnOf(adapterNumber, sensor);
}

}  // namespace dalvo
