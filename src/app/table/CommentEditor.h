// The comment box of the process on show (MemoComment): edits are written to the process's
// parameter file five seconds after the last change, or at once by flushComment. A comment is
// store data: it is written only under the store's lock, and while another program holds that
// lock the edit stays pending (shown again when its process is shown) and is written at the
// next try (writePending, at the window's minute tick and whenever the store changed).
#pragma once
#include <QMap>
#include <QObject>
#include <QPlainTextEdit>
#include <QTimer>

#include "model/ProgramPaths.h"

namespace dalvo {

class Prompter;
class StatusSink;

class CommentEditor final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kWriteDelayMs = 5000;

  CommentEditor(QPlainTextEdit* box, const ProgramPaths& paths, Prompter& prompter, StatusSink& status,
                QObject* parent = nullptr);

  // Shows the comment of `iniPath`: an edit still pending for it, else the stored one; the box
  // keeps its text (and cursor) when that is what it already shows for this process.
  void load(const QString& iniPath);
  // Empties the box and forgets the process on show, dropping its unwritten edit when it is
  // only waiting for its delay (a pending one stays).
  void clear();
  // The process is gone: its edit, pending or waiting, is dropped, and the box emptied when it
  // shows it.
  void forget(const QString& iniPath);
  // Writes the edit of the process on show now, when one waits for its delay.
  void flushComment();
  // Tries the pending edits again; true when none is left.
  bool writePending();
  // An edit waits for its delay or for the store's lock.
  bool isPending() const { return timer_.isActive() || !pending_.isEmpty(); }
  // The parameter files whose edit waits for the store's lock.
  QStringList pendingProcesses() const { return pending_.keys(); }
  const QString& iniPath() const { return iniPath_; }
  QTimer& writeTimer() { return timer_; }

 private:
  void textChanged();
  void write();
  // Writes one edit under the store's lock; false when another program holds the lock (the
  // edit is then pending).
  bool writeLocked(const QString& iniPath, const QString& text);
  void setTextQuietly(const QString& text);

  QPlainTextEdit* box_;
  ProgramPaths paths_;
  Prompter& prompter_;
  StatusSink& status_;
  QTimer timer_;
  QString iniPath_;
  QMap<QString, QString> pending_;  // parameter file -> its edited comment
  bool filling_ = false;
};

}  // namespace dalvo
