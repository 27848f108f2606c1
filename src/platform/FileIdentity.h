// Which file a path names at the moment: the identity changes when the file is replaced (a
// rename over it, a delete and a new file) but not when it is written or appended to, so a
// reader can tell a grown file from a new one.
#pragma once
#include <QString>
#include <QtGlobal>

namespace dalvo {

struct FileIdentity {
  quint64 device = 0;
  quint64 file = 0;  // 0: no such file

  bool exists() const { return file != 0; }
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const QString& path);

}  // namespace dalvo
