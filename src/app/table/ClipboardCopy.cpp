// Building clipboard texts at once or on a worker thread.
#include "app/table/ClipboardCopy.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/main/StatusPanels.h"
#include "store/ProcessTable.h"
#include "platform/StatusSink.h"

namespace dalvo {

namespace {
// Picks, for each copy, between building the text on the calling thread and building it on a
// worker that loads its own table. Both ways end in finish(), which sets the clipboard and emits
// finished. The worker touches no widget itself: progress and result are queued to the objects'
// own thread. The cancel flag is shared with the worker, and its address also identifies the copy
// a queued result belongs to.
const MessagePair kCopyCancelled{"Копирование в буфер обмена отменено", "Copying to clipboard cancelled"};
}

ClipboardCopy::ClipboardCopy(StatusPanels& panels, StatusSink& status, QObject* parent)
    : QObject(parent), panels_(panels), status_(status) {}

ClipboardCopy::~ClipboardCopy() {
  // The worker's functions use this object, so the thread must have ended before the members go.
  if (!worker_) return;
  cancel();
  worker_->wait();
}

void ClipboardCopy::copy(ProcessTable& shown, ClipboardCopyKind kind, const GridRect& selection,
                         const MessagePair& done) {
  stopWorker();
  const int rows = ClipboardCopyRows(shown, kind, selection);
  const GridRect cells = kind == ClipboardCopyKind::Table
                             ? GridRect{0, 0, shown.columnCount() - 1, shown.rowCount() - 1}
                             : selection;
  // Counted in 64 bits so a huge table cannot overflow. 10,000 rows by 20 columns is 200,000 cells
  // and still built at once; with date and time it is 220,000 and goes to the worker.
  const qint64 width = qint64(cells.right - cells.left + 1) + (kind == ClipboardCopyKind::SelectionWithDateTime ? 2 : 0);
  if (qint64(rows) * width <= kCellsAtOnce || shown.iniPath().isEmpty()) {
    finish(BuildClipboardText(shown, kind, selection, {}), done);
    return;
  }
  // The worker reads its own table from the same files, as far as the table on show goes:
  // rows a refresh adds meanwhile are not part of this copy.
  const QString iniPath = shown.iniPath();
  const TextContext text = shown.textContext();
  const GridRect shownCells{0, 0, shown.columnCount() - 1, shown.rowCount() - 1};
  const ClipboardCopyKind workerKind = kind == ClipboardCopyKind::Table ? ClipboardCopyKind::Selection : kind;
  const GridRect workerCells = kind == ClipboardCopyKind::Table ? shownCells : selection;
  // Shared because the worker and its queued result may still hold the flag after stopWorker() has
  // dropped the member.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  cancelled_ = cancelled;
  panels_.progressStart(rows);
  worker_.reset(QThread::create([this, iniPath, text, workerKind, workerCells, cancelled, done] {
    ProcessTable table(text);
    table.load(iniPath);
    const std::optional<QString> copied = BuildClipboardText(table, workerKind, workerCells, [this, cancelled](int rowsDone) {
      QMetaObject::invokeMethod(&panels_, [this, rowsDone] { panels_.progressSet(rowsDone); }, Qt::QueuedConnection);
      return !cancelled->load();
    });
    QMetaObject::invokeMethod(
        this,
        [this, copied, cancelled, done] {
          if (cancelled_ != cancelled) return;  // replaced by a later copy
          stopWorker();
          finish(copied, done);
        },
        Qt::QueuedConnection);
  }));
  worker_->start();
}

void ClipboardCopy::cancel() {
  if (cancelled_) cancelled_->store(true);
}

// The wait must precede the reset, since destroying a running QThread is fatal. Dropping the flag
// makes a result this worker has already queued fail its comparison.
void ClipboardCopy::stopWorker() {
  if (!worker_) return;
  cancel();
  worker_->wait();
  worker_.reset();
  cancelled_.reset();
  panels_.progressFinish();
}

void ClipboardCopy::finish(const std::optional<QString>& text, const MessagePair& done) {
  if (!text) {
    status_.showStatus(kCopyCancelled.text());
    emit finished(false);
    return;
  }
  QGuiApplication::clipboard()->setText(*text);
  status_.showStatus(done.text());
  emit finished(true);
}

}  // namespace dalvo
