// Delayed writing of the process comment.
#include "app/table/CommentEditor.h"

#include <QDir>

#include "model/Language.h"
#include "store/ProcessStore.h"
#include "platform/Prompter.h"

namespace dalvo {

namespace {
// Each edit restarts a one-shot timer, and the write happens when it runs out or when
// flushComment() is called. write() uses the path held at that moment, so a pending edit must be
// flushed before load() switches to another process.
const MessagePair kCantWriteComment{"Не удается записать комментарий в файл ", "Can't write the comment to file "};
}

CommentEditor::CommentEditor(QPlainTextEdit* box, Prompter& prompter, QObject* parent)
    : QObject(parent), box_(box), prompter_(prompter) {
  box_->setObjectName(QStringLiteral("MemoComment"));
  timer_.setSingleShot(true);
  timer_.setInterval(kWriteDelayMs);
  connect(&timer_, &QTimer::timeout, this, &CommentEditor::write);
  connect(box_, &QPlainTextEdit::textChanged, this, &CommentEditor::textChanged);
}

void CommentEditor::load(const QString& iniPath) {
  const QString stored = ReadComment(iniPath);
  if (iniPath == iniPath_ && box_->toPlainText() == stored) return;
  iniPath_ = iniPath;
  setTextQuietly(stored);
}

void CommentEditor::clear() {
  timer_.stop();
  iniPath_.clear();
  setTextQuietly({});
}

void CommentEditor::flushComment() {
  if (!timer_.isActive()) return;
  // Stopped first, so the same edit is not written a second time by the timer.
  timer_.stop();
  write();
}

void CommentEditor::write() {
  if (iniPath_.isEmpty()) return;
  if (!WriteComment(iniPath_, box_->toPlainText()))
    prompter_.ask(kCantWriteComment.text() + QDir::toNativeSeparators(iniPath_), PromptIcon::Warning,
                  PromptButtons::Ok);
}

void CommentEditor::textChanged() {
  if (filling_) return;
  // Starting a running timer restarts it: edits at 0 and 3 seconds give one write at 8 seconds.
  timer_.start();
}

void CommentEditor::setTextQuietly(const QString& text) {
  // setPlainText emits textChanged before it returns; the flag keeps loaded text from counting as
  // an edit.
  filling_ = true;
  box_->setPlainText(text);
  filling_ = false;
}

}  // namespace dalvo
