// Texts of write failures.
#include "model/WriteFailureText.h"

#include <QDir>

namespace dalvo {

namespace {
// Turns a failed write into the text the user reads, and remembers which paths have been reported.
// A known reason gives a fixed Russian and English pair, of which the language number picks one;
// other errors show the system's number and text. WriteFailureMessage puts the path in front of
// that reason.
constexpr MessagePair kNoSpace{"нет места на диске", "no space left on the disk"};
constexpr MessagePair kReadOnly{"диск защищен от записи", "the disk is write-protected"};
constexpr MessagePair kAccessDenied{"нет прав на запись", "no permission to write"};
constexpr MessagePair kNotFound{"папка не найдена", "the folder does not exist"};
constexpr MessagePair kIoError{"ошибка ввода-вывода", "input/output error"};
constexpr MessagePair kSymbolicLink{"это символическая ссылка, а через ссылки программа не пишет",
                                    "it is a symbolic link, and the program writes nothing through a link"};
constexpr MessagePair kSystemError{"ошибка системы ", "system error "};
}  // namespace

MessagePair WriteReasonPair(WriteReason reason) {
  switch (reason) {
    case WriteReason::NoSpace: return kNoSpace;
    case WriteReason::ReadOnly: return kReadOnly;
    case WriteReason::AccessDenied: return kAccessDenied;
    case WriteReason::NotFound: return kNotFound;
    case WriteReason::IoError: return kIoError;
    case WriteReason::SymbolicLink: return kSymbolicLink;
    // Other has no fixed text and ends in the empty pair below, so WriteReasonText must deal with
    // it before asking for a pair.
    case WriteReason::Other: break;
  }
  return {"", ""};
}

QString WriteReasonText(const WriteFailure& failure, int lang) {
  const WriteReason reason = failure.reason();
  if (reason != WriteReason::Other) return WriteReasonPair(reason).text(lang);
  return kSystemError.text(lang) + QString::number(failure.systemError) + QStringLiteral(": ") + failure.systemText();
}

QString WriteFailureMessage(const WriteFailure& failure, int lang) {
  return kCantWriteFile.text(lang) + QDir::toNativeSeparators(failure.path) + QStringLiteral(": ") +
         WriteReasonText(failure, lang);
}

bool WriteFailureNotices::firstFor(const QString& path) {
  // Test and insertion share one lock, so of two threads failing on the same path just one gets
  // true. Paths are compared as spelled.
  QMutexLocker lock(&mutex_);
  if (told_.contains(path)) return false;
  told_.insert(path);
  return true;
}

WriteFailureNotices& UserWarnedWrites() {
  static WriteFailureNotices notices;
  return notices;
}

}  // namespace dalvo
