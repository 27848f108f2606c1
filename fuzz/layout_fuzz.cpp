// Fuzz target for the reader of parameter files every viewer uses: a stored process read from
// any file, with its layout, channels, start, stop state, period and comment.
#include "FuzzFile.h"
#include "store/ProcessFile.h"

using namespace dalvo;
using namespace dalvo::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = scratchFolder() + QStringLiteral("/200514_0930.ini");
  writeInput(path, data, size);

  const ProcessFile process = ProcessFile::read(path);
  int previous = 0;
  bool free = false;
  for (const AdapterSlot& slot : process.layout().adapters) {
    if (slot.number == 0) {
      free = true;
      continue;
    }
    require(!free, "used slots come first");
    require(slot.number > previous, "slots follow the key numbers");
    previous = slot.number;
  }
  const int channels = process.valuesPerRow();
  require(channels >= 0 && channels <= MaxAdapterSlots * SensorsPerAdapter, "channel count in range");
  for (int c = 0; c < channels; ++c) require(process.channels()[std::size_t(c)].column == c, "channels in row order");
  require(process.storedPoint() >= 0, "Point never negative");
  require(process.pointCount() <= process.storedPoint(), "no more samples than Point");
  require(process.period() >= 0, "period never negative");
  require(!process.comment().contains(QChar(0x01)), "stored line breaks are decoded");
  return 0;
}
