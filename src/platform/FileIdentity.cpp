// The file system's own number of a file (inode and device; the file index on Windows).
#include "platform/FileIdentity.h"

#include <QFile>

#ifdef _WIN32
#include <QDir>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace dalvo {

FileIdentity IdentityOf(const QString& path) {
  FileIdentity id;
#ifdef _WIN32
  const HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return id;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(h, &info)) {
    id.device = info.dwVolumeSerialNumber;
    id.file = (quint64(info.nFileIndexHigh) << 32 | info.nFileIndexLow) + 1;
  }
  CloseHandle(h);
#else
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return id;
  id.device = quint64(st.st_dev);
  id.file = quint64(st.st_ino) + 1;  // 0 stays "no file"
#endif
  return id;
}

}  // namespace dalvo
