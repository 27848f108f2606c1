// What the device protocol shows while it works: the link indicator, the link-activity text
// (status-bar panel 1) and the block progress. The program forwards these to the main window by
// queued signals; tests record them.
#pragma once
#include <QString>

namespace dalvo {

// Lime (0x00FF00) while a command is in progress, the button face colour when the last reply
// was good, red when it failed.
enum class LinkColour { Lime, ButtonFace, Red };

class ProtocolObserver {
 public:
  virtual ~ProtocolObserver() = default;
  virtual void setLinkIndicator(LinkColour colour) = 0;
  virtual void setLinkText(const QString& text) = 0;
  virtual void appendLinkText(const QString& text) = 0;
  virtual void progressAdvance(int blocks) = 0;
};

}  // namespace dalvo
