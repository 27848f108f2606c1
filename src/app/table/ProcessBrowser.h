// The middle of the main window: the list of stored processes, the table of the process chosen
// in it (filled from scratch for another process, extended for the same one), its comment, and
// deleting a process.
#pragma once
#include <QObject>
#include <QStringList>

#include "model/ProgramPaths.h"

class QListWidget;

namespace dalvo {

class CommentEditor;
class ProcessTableModel;
class Prompter;
class StatusSink;
class StringGrid;
struct TextContext;

class ProcessBrowser final : public QObject {
  Q_OBJECT
 public:
  // `text` is the owner's, read at every fill and relabel.
  ProcessBrowser(const ProgramPaths& paths, const TextContext& text, Prompter& prompter, StatusSink& status,
                 QListWidget* list, StringGrid* grid, CommentEditor* comment, QObject* parent = nullptr);

  enum class Temporaries { Remove, Keep };
  // Rebuilds the list from the Data folder, keeping the selected index when it still exists,
  // else selecting the last entry. Does not fill the table. Leftover temporaries are removed
  // only when asked: while the device worker stores a process, its temporaries are live.
  void buildProcessList(Temporaries temporaries = Temporaries::Remove);
  // Rewrites the entries' lines and the table on show in the owner's language.
  void relabel();
  // Fills the table from the selected entry: a refresh when it is the process already shown.
  void fillTable();
  // Asks, deletes the selected process's files and shows the entry that takes its place.
  void deleteSelectedProcess();
  // The next fill of the process on show starts from scratch (its texts changed units).
  void markUnitsChanged() { unitsChanged_ = true; }

  // Parameter-file path of the process on show; empty before the first fill.
  const QString& currentProcess() const { return current_; }
  // Parameter-file path of the selected entry; empty when nothing is selected.
  QString selectedProcess() const;
  const QStringList& fileNames() const { return fileNames_; }

  // The table column of sensor `sensor` (0..7) of the adapter numbered `adapterNumber` as
  // displayed, found by its caption; 0 when the table has no such column.
  int findColumn(int adapterNumber, int sensor) const;

 signals:
  void tableFilled();

 private:
  void followCurrentRow(bool full, bool lastRowWasCurrent);
  // The note about a sample file shorter than Point (and about rows beyond what the view shows):
  // at every full fill, on a refresh only when it changed.
  void tellShortFile(bool refresh);

  ProgramPaths paths_;
  const TextContext& text_;
  Prompter& prompter_;
  StatusSink& status_;
  QListWidget* list_;
  StringGrid* grid_;
  ProcessTableModel* model_;
  CommentEditor* comment_;
  QStringList fileNames_;
  QString current_;
  QString previousFill_;
  bool unitsChanged_ = false;
  QString shortFileNote_;  // the note shown for the process on show, so a refresh does not repeat it
};

}  // namespace dalvo
