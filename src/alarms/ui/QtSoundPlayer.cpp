// Plays through QSoundEffect, which loads the file in the background: a play asked for while it
// loads starts once it is ready, and a file that fails to load beeps.
#include "alarms/ui/QtSoundPlayer.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace dalvo {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString& wavePath) {
  const QFileInfo file(wavePath);
  if (!file.isFile()) {
    QApplication::beep();
    return;
  }
  const QUrl source = QUrl::fromLocalFile(file.absoluteFilePath());
  if (!effect_ || effect_->source() != source) {
    delete effect_;
    effect_ = new QSoundEffect(this);
    connect(effect_, &QSoundEffect::statusChanged, this, &QtSoundPlayer::onStatusChanged);
    effect_->setSource(source);
  }
  switch (effect_->status()) {
    case QSoundEffect::Ready: effect_->play(); break;
    case QSoundEffect::Error: QApplication::beep(); break;
    default: pending_ = true; break;
  }
}

void QtSoundPlayer::onStatusChanged() {
  if (!pending_) return;
  if (effect_->status() == QSoundEffect::Ready) {
    pending_ = false;
    effect_->play();
  } else if (effect_->status() == QSoundEffect::Error) {
    pending_ = false;
    QApplication::beep();
  }
}

}  // namespace dalvo
