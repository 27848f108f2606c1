// Forwarding between the screen window and the device session.
#include "device/screen/SessionScreenDevice.h"

#include "device/acquisition/DeviceSession.h"

namespace dalvo {

// Posts requests to the session's event loop and passes its result signals on as this object's
// own. Queued calls return at once and run in the order they were posted.
SessionScreenDevice::SessionScreenDevice(DeviceSession& session, QObject* parent)
    : ScreenDevice(parent), session_(session) {
  connect(&session, &DeviceSession::screenPortReady, this, &ScreenDevice::portReady);
  connect(&session, &DeviceSession::screenRead, this, &ScreenDevice::screenRead);
  connect(&session, &DeviceSession::keyPressed, this, &ScreenDevice::keyPressed);
}

void SessionScreenDevice::requestOpen() {
  QMetaObject::invokeMethod(&session_, &DeviceSession::openForScreen, Qt::QueuedConnection);
}

void SessionScreenDevice::requestScreen() {
  QMetaObject::invokeMethod(&session_, &DeviceSession::readScreen, Qt::QueuedConnection);
}

void SessionScreenDevice::requestKey(int code) {
  // The code is captured by value because the lambda runs after this call has returned.
  QMetaObject::invokeMethod(&session_, [session = &session_, code] { session->pressKey(code); }, Qt::QueuedConnection);
}

// A direct call, unlike the requests, so it runs in the caller's thread.
int SessionScreenDevice::packedFirmwareDate() const { return session_.packedFirmwareDate(); }

}  // namespace dalvo
