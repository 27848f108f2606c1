// Where progress and result messages go: the status bar and its history in the program,
// stderr in the CLI, a list in tests.
#pragma once
#include <QString>
#include <QStringList>
#include <mutex>

namespace dalvo {

class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void showStatus(const QString& text) = 0;
};

class RecordingStatusSink final : public StatusSink {
 public:
  void showStatus(const QString& text) override { std::lock_guard l(m_); lines_ << text; }
  QStringList lines() const { std::lock_guard l(m_); return lines_; }
  void clear() { std::lock_guard l(m_); lines_.clear(); }

 private:
  mutable std::mutex m_;
  QStringList lines_;
};

}  // namespace dalvo
