// The user's meaning of a system error number.
#include "platform/WriteFailure.h"

#include <cerrno>
#include <cstring>

namespace dalvo {

WriteReason WriteFailure::reason() const {
  switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT
    // A used-up quota counts as a full disk; not every platform defines this number.
    case EDQUOT:
#endif
      return WriteReason::NoSpace;
    case EROFS: return WriteReason::ReadOnly;
    case EACCES:
    case EPERM: return WriteReason::AccessDenied;
    case ENOENT:
    case ENOTDIR: return WriteReason::NotFound;
    case EIO: return WriteReason::IoError;
    case ELOOP: return WriteReason::SymbolicLink;
    // Also the result for 0, so failed() has to be asked first.
    default: return WriteReason::Other;
  }
}

// strerror may reuse its buffer, so the text is copied at once, decoded from the locale's
// encoding.
QString WriteFailure::systemText() const { return QString::fromLocal8Bit(std::strerror(systemError)); }

}  // namespace dalvo
