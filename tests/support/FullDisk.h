// A folder on a disk that is nearly full, two ways: a real small tmpfs (where the test runs as
// root and may mount one) filled up to a given room, or an ordinary folder whose writes the
// program's write layer stops with ENOSPC after that many bytes. Tests run the same cases on
// both; the real kind skips with its reason where mounting is not allowed.
#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/WriteLayer.h"

#ifdef __linux__
#include <sys/mount.h>
#include <sys/statvfs.h>
#endif

namespace dalvo::test {

enum class DiskKind { Real, Simulated };

inline std::string diskKindName(const ::testing::TestParamInfo<DiskKind>& info) {
  return info.param == DiskKind::Real ? "RealTmpfs" : "WriteLayer";
}

class FullDisk {
 public:
  // The disk, still empty; `size` is the real disk's size.
  explicit FullDisk(DiskKind kind, qint64 size = 1 << 20) : kind_(kind) {
    if (kind_ == DiskKind::Simulated) return;
#ifdef __linux__
    const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(root_.path()).constData(), "tmpfs", 0, options.constData()) == 0) {
      mounted_ = true;
    } else {
      why_ = QStringLiteral("mounting a small tmpfs is not allowed here (%1); the write-layer cases cover full disks")
                 .arg(QString::fromLocal8Bit(strerror(errno)));
    }
#else
    why_ = QStringLiteral("no tmpfs on this system; the write-layer cases cover full disks");
#endif
  }
  ~FullDisk() {
    faults_.reset();
#ifdef __linux__
    if (mounted_) ::umount2(QFile::encodeName(root_.path()).constData(), MNT_DETACH);
#endif
  }

  // Empty when the disk is usable; the reason to skip otherwise.
  const QString& unavailable() const { return why_; }
  QString path() const { return root_.path(); }
  QString file(const QString& name) const { return root_.filePath(name); }

  // Leaves `room` bytes for what is written next (a real disk rounds down to whole pages).
  void fill(qint64 room) {
    if (kind_ == DiskKind::Simulated) {
      writelayer::FaultPlan plan;
      plan.spaceLeft = room;
      faults_ = std::make_unique<writelayer::ScopedFaults>(std::move(plan));
      return;
    }
#ifdef __linux__
    QFile filler(file(QStringLiteral(".filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append));
    const QByteArray page(4096, 'f');
    while (freeBytes() > room && filler.write(page) == page.size() && filler.flush()) {
    }
    filler.close();
    // The last page written may have taken more than was free: give back what exceeds `room`.
    while (freeBytes() < room && filler.size() >= page.size()) filler.resize(filler.size() - page.size());
#endif
  }

  // Frees everything fill() took.
  void makeRoom() {
    faults_.reset();
    QFile::remove(file(QStringLiteral(".filler")));
  }

  qint64 freeBytes() const {
#ifdef __linux__
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(root_.path()).constData(), &s) != 0) return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
#else
    return -1;
#endif
  }

 private:
  DiskKind kind_;
  QTemporaryDir root_;
  bool mounted_ = false;
  QString why_;
  std::unique_ptr<writelayer::ScopedFaults> faults_;
};

// Skips the test when the disk cannot be had here.
#define SKIP_UNLESS_DISK(disk)                                                     \
  do {                                                                             \
    if (!(disk).unavailable().isEmpty()) GTEST_SKIP() << (disk).unavailable().toStdString(); \
  } while (0)

}  // namespace dalvo::test
