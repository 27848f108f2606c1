// Delayed writing of the process comment, under the store's lock.
#include "app/table/CommentEditor.h"

#include <QDir>

#include "app/commands/StoreCommandLock.h"
#include "model/Language.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "store/ProcessStore.h"
#include "store/StoreLock.h"

namespace dalvo {

namespace {
const MessagePair kCantWriteComment{"Не удается записать комментарий в файл ", "Can't write the comment to file "};
const MessagePair kCommentWaits{": комментарий будет записан, когда хранилище освободится",
                                ": the comment is written when the store is free"};
}  // namespace

CommentEditor::CommentEditor(QPlainTextEdit* box, const ProgramPaths& paths, Prompter& prompter, StatusSink& status,
                             QObject* parent)
    : QObject(parent), box_(box), paths_(paths), prompter_(prompter), status_(status) {
  box_->setObjectName(QStringLiteral("MemoComment"));
  timer_.setSingleShot(true);
  timer_.setInterval(kWriteDelayMs);
  connect(&timer_, &QTimer::timeout, this, &CommentEditor::write);
  connect(box_, &QPlainTextEdit::textChanged, this, &CommentEditor::textChanged);
}

void CommentEditor::load(const QString& iniPath) {
  const QString shown = pending_.contains(iniPath) ? pending_.value(iniPath) : ReadComment(iniPath);
  if (iniPath == iniPath_ && box_->toPlainText() == shown) return;
  iniPath_ = iniPath;
  setTextQuietly(shown);
}

void CommentEditor::clear() {
  timer_.stop();
  iniPath_.clear();
  setTextQuietly({});
}

void CommentEditor::forget(const QString& iniPath) {
  pending_.remove(iniPath);
  if (iniPath == iniPath_) clear();
}

void CommentEditor::flushComment() {
  if (!timer_.isActive()) return;
  timer_.stop();
  write();
}

void CommentEditor::write() {
  if (!iniPath_.isEmpty()) writeLocked(iniPath_, box_->toPlainText());
}

bool CommentEditor::writeLocked(const QString& iniPath, const QString& text) {
  StoreLock lock(paths_);
  if (lock.tryLock() != StoreLock::Outcome::Locked) {
    pending_.insert(iniPath, text);
    status_.showStatus(StoreLockProblem(lock) + kCommentWaits.text());
    return false;
  }
  pending_.remove(iniPath);
  if (!WriteComment(iniPath, text))
    prompter_.ask(kCantWriteComment.text() + QDir::toNativeSeparators(iniPath), PromptIcon::Warning,
                  PromptButtons::Ok);
  return true;
}

bool CommentEditor::writePending() {
  for (const QString& iniPath : pending_.keys())
    if (!writeLocked(iniPath, pending_.value(iniPath))) return false;
  return true;
}

void CommentEditor::textChanged() {
  if (filling_) return;
  timer_.start();
}

void CommentEditor::setTextQuietly(const QString& text) {
  filling_ = true;
  box_->setPlainText(text);
  filling_ = false;
}

}  // namespace dalvo
