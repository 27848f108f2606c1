// The alarm sound through Qt Multimedia: a wave file played asynchronously, the system beep
// when the file is missing or cannot be played.
#pragma once
#include <QObject>

#include "platform/SoundPlayer.h"

class QSoundEffect;

namespace dalvo {

class QtSoundPlayer final : public QObject, public SoundPlayer {
  Q_OBJECT
 public:
  explicit QtSoundPlayer(QObject* parent = nullptr);
  ~QtSoundPlayer() override;

  // UI thread only.
  void play(const QString& wavePath) override;

 private:
  void onStatusChanged();

  QSoundEffect* effect_ = nullptr;
  bool pending_ = false;  // a play waits for the file to load
};

}  // namespace dalvo
