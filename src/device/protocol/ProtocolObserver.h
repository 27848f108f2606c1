// What the device protocol reports while it works: the line's activity, the note on the current
// exchange, status messages and the block progress, all as values. The program forwards these to
// the main window by queued signals, dalvo-cli prints them, tests record them.
#pragma once
#include "device/status/DeviceStatus.h"

namespace dalvo {

class ProtocolObserver {
 public:
  virtual ~ProtocolObserver() = default;
  virtual void activityChanged(LinkActivity activity) = 0;
  virtual void noteChanged(const LinkNote& note) = 0;
  virtual void statusReported(const DeviceStatus& status) = 0;
  virtual void progressAdvance(int blocks) = 0;
};

}  // namespace dalvo
