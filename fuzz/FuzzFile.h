// Shared by the fuzz targets: a scratch folder for the whole run and writing an input as a file.
#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace dalvo::fuzz {

// In memory when the system offers it: every run writes its input as a file, and a disk
// would make writing it the slowest part of a run.
inline QString scratchFolder() {
  static const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
  static QTemporaryDir dir(base + QStringLiteral("/dalvo-fuzz-XXXXXX"));
  if (!dir.isValid()) std::abort();
  return dir.path();
}

inline void writeInput(const QString& path, const std::uint8_t* data, std::size_t size) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  if (f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
}

// A broken invariant is a crash, so libFuzzer keeps the input that caused it.
inline void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace dalvo::fuzz
