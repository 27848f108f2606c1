// Everything the link check and the acquisition show besides status messages: the protocol's
// link indicator, panel-1 text and block progress, plus the progress bar's start, set and
// finish, the refresh of data windows, the process list, the port text of panel 2 and the port
// menu. The device session turns these into queued signals; tests record them.
#pragma once
#include "device/protocol/ProtocolObserver.h"

namespace dalvo {

struct PortMenuState;

class DeviceObserver : public ProtocolObserver {
 public:
  // Progress bar and cancel button shown, position 0 of `maximum` blocks.
  virtual void progressStart(int maximum) = 0;
  virtual void progressSet(int position) = 0;
  // Progress bar and cancel button hidden.
  virtual void progressFinish() = 0;
  // SignalRefresh: windows showing a process re-read its files.
  virtual void refresh() = 0;
  // A process was stored: the process list is rebuilt.
  virtual void processListChanged() = 0;
  // Status panel 2: "COM" + number, or the device name.
  virtual void setPortText(const QString& text) = 0;
  virtual void portMenuChanged(const PortMenuState& menu) = 0;
};

// For callers that show none of it (dalvo-cli, benchmarks).
class SilentDeviceObserver final : public DeviceObserver {
 public:
  void setLinkIndicator(LinkColour) override {}
  void setLinkText(const QString&) override {}
  void appendLinkText(const QString&) override {}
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
