// Copies of the data table to the clipboard. A small copy is made at once; a large one (the
// whole table of a long process) is built on a thread of its own from the process's files, with
// the status bar's progress bar and cancel button, so the window stays live while millions of
// cells are formatted; the text goes on the clipboard when it is complete.
#pragma once
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

#include "desktop/ClipboardText.h"
#include "desktop/GridRect.h"
#include "model/Language.h"

namespace dalvo {

class ProcessTable;
class StatusPanels;
class StatusSink;

class ClipboardCopy final : public QObject {
  Q_OBJECT
 public:
  // Copies of at most this many cells are built at once on the user-interface thread.
  static constexpr qint64 kCellsAtOnce = 200'000;

  ClipboardCopy(StatusPanels& panels, StatusSink& status, QObject* parent = nullptr);
  ~ClipboardCopy() override;  // a copy still being built is cancelled and waited for

  // Copies `kind` of the table on show; `done` is the status message once it is on the
  // clipboard. A copy asked for while another is built replaces it.
  void copy(ProcessTable& shown, ClipboardCopyKind kind, const GridRect& selection, const MessagePair& done);
  bool busy() const { return worker_ != nullptr; }

 public slots:
  // Stops a copy being built; the clipboard keeps what it had.
  void cancel();

 signals:
  // The copy is on the clipboard (true) or was cancelled (false).
  void finished(bool copied);

 private:
  void finish(const std::optional<QString>& text, const MessagePair& done);
  void stopWorker();

  StatusPanels& panels_;
  StatusSink& status_;
  std::unique_ptr<QThread> worker_;
  std::shared_ptr<std::atomic<bool>> cancelled_;
};

}  // namespace dalvo
