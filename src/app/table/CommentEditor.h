// The comment box of the process on show (MemoComment): edits are written to the process's
// parameter file five seconds after the last change, or at once by flushComment.
#pragma once
#include <QObject>
#include <QPlainTextEdit>
#include <QTimer>

namespace dalvo {

class Prompter;

class CommentEditor final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kWriteDelayMs = 5000;

  CommentEditor(QPlainTextEdit* box, Prompter& prompter, QObject* parent = nullptr);

  // Shows the stored comment of `iniPath`; the box keeps its text (and cursor) when that is
  // what it already shows for this process.
  void load(const QString& iniPath);
  // Empties the box and forgets the process, dropping an unwritten edit.
  void clear();
  // Writes a pending edit now (nothing when none is pending or no process is shown).
  void flushComment();
  bool isPending() const { return timer_.isActive(); }
  const QString& iniPath() const { return iniPath_; }
  QTimer& writeTimer() { return timer_; }

 private:
  void textChanged();
  void write();
  void setTextQuietly(const QString& text);

  QPlainTextEdit* box_;
  Prompter& prompter_;
  QTimer timer_;
  QString iniPath_;
  bool filling_ = false;
};

}  // namespace dalvo
