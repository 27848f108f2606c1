// Shared by the fuzz targets: a scratch folder for the whole run and writing an input as a file.
#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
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

// A stored process from one input: its first two bytes say where the parameter file ends, the
// rest after it is the sample file. The parameter file's path; empty for an input too short.
inline QString writeProcessInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return {};
  const std::size_t split = std::min<std::size_t>(size - 2, std::size_t(data[0]) | std::size_t(data[1]) << 8);
  const QString ini = scratchFolder() + QStringLiteral("/200514_0930.ini");
  writeInput(ini, data + 2, split);
  writeInput(scratchFolder() + QStringLiteral("/200514_0930.bin"), data + 2 + split, size - 2 - split);
  return ini;
}

// A broken invariant is a crash, so libFuzzer keeps the input that caused it.
inline void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace dalvo::fuzz
