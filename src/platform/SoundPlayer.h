// Sounds as an interface: the program plays wave files through the sound system, tests count
// what would have been played.
#pragma once
#include <QString>
#include <QStringList>
#include <mutex>

namespace dalvo {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts `wavePath` without waiting for it; a missing or unplayable file gives the system
  // beep instead. Nothing is reported.
  virtual void play(const QString& wavePath) = 0;
};

// Records every file it is asked to play.
class CountingSoundPlayer final : public SoundPlayer {
 public:
  void play(const QString& wavePath) override {
    std::lock_guard l(m_);
    played_ << wavePath;
  }
  QStringList played() const {
    std::lock_guard l(m_);
    return played_;
  }

 private:
  mutable std::mutex m_;
  QStringList played_;
};

}  // namespace dalvo
