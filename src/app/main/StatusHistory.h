// The status message history: every status message with its time, in a window
// the user toggles from the status bar and that snaps to the main window's edges.
#pragma once
#include <QPlainTextEdit>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include "desktop/StatusDocking.h"

namespace dalvo {

class IniFile;

// "hh:mm:ss: text".
QString HistoryLine(const QTime& time, const QString& text);

class StatusHistory final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSnapDelayMs = 1000;

  // Sized from section frmStatus of `settings`; `mainWindow` is what it docks to.
  StatusHistory(const IniFile& settings, QWidget* mainWindow);

  void addLine(const QString& text, const QTime& time = QTime::currentTime());
  QStringList lines() const;
  void applyCaption();

  // sbStatus: show below or above the main window when there is room, or where it is.
  void toggle();
  // The main window moved by `offset`: a docked history follows it, else docking is rechecked.
  void mainWindowMoved(const QPoint& offset);
  // The user moved the history window (also called from its move events).
  void moved();
  // TimerSaveFormParam's tick: snaps to the edge found when the window stopped moving.
  void snapTick();

  const Docking& docking() const { return docking_; }
  QTimer& snapTimer() { return timer_; }
  void saveSize(IniFile& settings) const;

  // Outer rectangle (frame included) and its setter.
  QRect outerRect() const;
  void setOuterRect(const QRect& rect);

 protected:
  void moveEvent(QMoveEvent* event) override;

 private:
  QPointer<QWidget> main_;
  QPlainTextEdit* memo_;
  QTimer timer_;
  Docking docking_;
  bool placing_ = false;  // moves made here are not the user's
};

// Outer rectangle of a top-level window.
QRect OuterRect(const QWidget* window);

}  // namespace dalvo
