// How the screen window reaches the instrument: requests that return at once and results that
// come back as signals, so the window never waits on the serial line. The thread that owns the
// port (the device worker) carries the requests out one after the other.
#pragma once
#include <QByteArray>
#include <QObject>

namespace dalvo {

class ScreenDevice : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Clears the cancel flag and makes sure the port is open; portReady follows.
  virtual void requestOpen() = 0;
  // Reads the screen; screenRead follows.
  virtual void requestScreen() = 0;
  // Presses a key, waits the 150 ms the instrument needs and reads the screen; keyPressed and
  // then screenRead follow (screenRead also when the key was not accepted).
  virtual void requestKey(int code) = 0;
  // The packed date of the last firmware version read (day + month * 32 + YY * 512), 0 when
  // none was read. Callable from any thread.
  virtual int packedFirmwareDate() const = 0;

 signals:
  void portReady(bool ok);
  // The 1024 image bytes; empty when the read failed.
  void screenRead(bool ok, const QByteArray& image);
  void keyPressed(int code, bool ok);
};

}  // namespace dalvo
