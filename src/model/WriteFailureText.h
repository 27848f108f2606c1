// A failed write as the user reads it: the reason in the user's language, or the system's own
// text where the program has none.
#pragma once
#include <QString>

#include "model/Language.h"
#include "platform/WriteFailure.h"

namespace dalvo {

// The pair for a reason; an empty pair for WriteReason::Other.
MessagePair WriteReasonPair(WriteReason reason);
// "no space left on the disk", or for other errors "system error 5: <system text>".
QString WriteReasonText(const WriteFailure& failure, int lang);
inline QString WriteReasonText(const WriteFailure& failure) { return WriteReasonText(failure, langId()); }

}  // namespace dalvo
