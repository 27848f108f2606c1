// Reading a stored process into a ProcessFile. The sample file is only measured, so a count of
// samples never exceeds what it holds.
#include "store/ProcessFile.h"

#include <QFileInfo>
#include <algorithm>

namespace dalvo {

std::vector<StoredChannel> ChannelsOf(const ProcessLayout& layout) {
  std::vector<StoredChannel> out;
  for (const AdapterSlot& slot : layout.adapters) {
    if (slot.number == 0) break;
    for (int s = 0; s < SensorsPerAdapter; ++s)
      if (slot.isChannel(s)) out.push_back({slot.number, s, slot.codes[s], int(out.size())});
  }
  return out;
}

ProcessFile ProcessFile::read(const QString& iniPath) {
  ProcessFile p;
  p.paramsPath_ = iniPath;
  p.samplesPath_ = SampleFilePath(iniPath);
  p.baseName_ = QFileInfo(iniPath).completeBaseName();
  p.paramsExist_ = QFileInfo::exists(iniPath);
  p.layout_ = ReadLayout(iniPath);
  p.channels_ = ChannelsOf(p.layout_);
  p.storedPoint_ = std::max(0, p.layout_.point);
  p.start_ = ReadStart(iniPath);
  p.period_ = ReadPeriod(iniPath);
  p.stopState_ = ReadStopState(iniPath);
  p.comment_ = ReadComment(iniPath);
  p.measureSamples();
  return p;
}

std::vector<StoredChannel> ProcessFile::displayableChannels() const {
  std::vector<StoredChannel> out;
  std::copy_if(channels_.begin(), channels_.end(), std::back_inserter(out),
               [](const StoredChannel& c) { return c.displayable(); });
  return out;
}

qint64 ProcessFile::pointCount() const {
  if (rowsOnDisk_ < 0) return 0;
  if (valuesPerRow() == 0) return storedPoint_;  // rows without values take no room
  return std::min(storedPoint_, rowsOnDisk_);
}

void ProcessFile::refreshPoint() {
  layout_.point = ReadLayout(paramsPath_).point;
  storedPoint_ = std::max(0, layout_.point);
  measureSamples();
}

void ProcessFile::measureSamples() {
  const QFileInfo info(samplesPath_);
  if (!info.exists() || !info.isFile() || !info.isReadable()) {
    rowsOnDisk_ = -1;
    return;
  }
  rowsOnDisk_ = rowBytes() > 0 ? info.size() / rowBytes() : 0;
}

}  // namespace dalvo
