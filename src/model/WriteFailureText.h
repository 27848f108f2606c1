// A failed write as the user reads it: the reason in the user's language, or the system's own
// text where the program has none.
#pragma once
#include <QMutex>
#include <QSet>
#include <QString>

#include "model/Language.h"
#include "platform/WriteFailure.h"

namespace dalvo {

// The pair for a reason; an empty pair for WriteReason::Other.
MessagePair WriteReasonPair(WriteReason reason);
// "no space left on the disk", or for other errors "system error 5: <system text>".
QString WriteReasonText(const WriteFailure& failure, int lang);
inline QString WriteReasonText(const WriteFailure& failure) { return WriteReasonText(failure, langId()); }

inline constexpr MessagePair kCantWriteFile{"Не удается записать файл ", "Can't write file "};
// "Can't write file <path>: <reason>", the path in the system's notation.
QString WriteFailureMessage(const WriteFailure& failure, int lang);
inline QString WriteFailureMessage(const WriteFailure& failure) { return WriteFailureMessage(failure, langId()); }

// Which failed writes the user has heard of: a file that cannot be written is reported once a
// run, however often the program tries again. Any thread.
class WriteFailureNotices {
 public:
  bool firstFor(const QString& path);
  bool firstFor(const WriteFailure& failure) { return firstFor(failure.path); }

 private:
  QMutex mutex_;
  QSet<QString> told_;
};

// The files of this run the user has been warned about, wherever the warning came from.
WriteFailureNotices& UserWarnedWrites();

}  // namespace dalvo
