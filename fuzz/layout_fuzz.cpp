// Fuzz target for the parameter-file readers every viewer uses: layout, start, stop state,
// period and comment of any file.
#include "FuzzFile.h"
#include "model/ProcessStore.h"

using namespace dalvo;
using namespace dalvo::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = scratchFolder() + QStringLiteral("/200514_0930.ini");
  writeInput(path, data, size);

  const ProcessLayout layout = ReadLayout(path);
  int previous = 0;
  bool free = false;
  for (const AdapterSlot& slot : layout.adapters) {
    if (slot.number == 0) {
      free = true;
      continue;
    }
    require(!free, "used slots come first");
    require(slot.number > previous, "slots follow the key numbers");
    previous = slot.number;
  }
  const int channels = CountChannels(layout);
  require(channels >= 0 && channels <= MaxAdapterSlots * SensorsPerAdapter, "channel count in range");

  ReadStart(path);
  ReadStopState(path);
  ReadPeriod(path);
  const QString comment = ReadComment(path);
  require(!comment.contains(QChar(0x01)), "stored line breaks are decoded");
  return 0;
}
