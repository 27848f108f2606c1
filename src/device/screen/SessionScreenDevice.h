// The device session as the screen window's device: requests are queued to the session's
// worker thread, its results come back as the window's signals.
#pragma once
#include "device/screen/ScreenDevice.h"

namespace dalvo {

class DeviceSession;

class SessionScreenDevice final : public ScreenDevice {
  Q_OBJECT

 public:
  // Lives in the UI thread; `session` must outlive it.
  explicit SessionScreenDevice(DeviceSession& session, QObject* parent = nullptr);

  void requestOpen() override;
  void requestScreen() override;
  void requestKey(int code) override;
  int packedFirmwareDate() const override;

 private:
  DeviceSession& session_;
};

}  // namespace dalvo
