// Everything the link check and the acquisition report: what the protocol reports (activity,
// the note on the exchange, status messages, block progress), plus the start, position and end
// of a pass's progress, the refresh of data windows, the process list, the chosen port's label
// and the port menu. The device session turns these into queued signals; tests record them.
#pragma once
#include "device/protocol/ProtocolObserver.h"

namespace dalvo {

struct PortMenuState;

class DeviceObserver : public ProtocolObserver {
 public:
  // A pass of `maximum` blocks begins at position 0 (the window shows its bar and cancel button).
  virtual void progressStart(int maximum) = 0;
  virtual void progressSet(int position) = 0;
  // The pass ended.
  virtual void progressFinish() = 0;
  // Stored files changed: whatever shows a process re-reads its files.
  virtual void refresh() = 0;
  // A process was stored: the process list is rebuilt.
  virtual void processListChanged() = 0;
  // The port in use: "COM" + number, or the device name.
  virtual void setPortText(const QString& text) = 0;
  virtual void portMenuChanged(const PortMenuState& menu) = 0;
};

// For callers that show none of it (dalvo-cli, benchmarks).
class SilentDeviceObserver : public DeviceObserver {
 public:
  void activityChanged(LinkActivity) override {}
  void noteChanged(const LinkNote&) override {}
  void statusReported(const DeviceStatus&) override {}
  void progressAdvance(int) override {}
  void progressStart(int) override {}
  void progressSet(int) override {}
  void progressFinish() override {}
  void refresh() override {}
  void processListChanged() override {}
  void setPortText(const QString&) override {}
  void portMenuChanged(const PortMenuState&) override {}
};

}  // namespace dalvo
