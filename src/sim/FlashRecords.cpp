// Encoding of the parameter, directory and type blocks.
#include "sim/FlashRecords.h"

namespace dalvo::sim {
namespace {

void put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v & 0xFF);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

std::array<std::uint8_t, 32> ParamsRecord::encode() const {
  std::array<std::uint8_t, 32> b{};
  b[0] = layout.lowBlock;
  b[1] = layout.dirFirst;
  b[2] = layout.dirLast;
  // The 16-bit fields start at odd offsets, which is why put16 stores them byte by byte.
  put16(&b[3], layout.dataFirst);
  put16(&b[5], layout.dataLast);
  b[7] = processCount;
  b[8] = currentDir;
  put16(&b[9], dataMarkA);
  put16(&b[11], byteOffset);
  put16(&b[13], dataMarkB);
  put16(&b[15], livePoints);
  for (int i = 0; i < 15; ++i) b[17 + i] = tail[i];
  return b;
}

Block encodeHeader(const ProcessTruth& p) {
  Block b;
  b.fill(0xFF);
  put16(&b[0], p.id);
  put16(&b[2], static_cast<std::uint16_t>(p.typeBlock));
  b[4] = p.start.second;
  b[5] = p.start.minute;
  b[6] = p.start.hour;
  b[7] = p.start.day;
  b[8] = p.start.month;
  b[9] = p.start.year;
  for (int i = 10; i < 16; ++i) b[i] = 0;
  // The sample count is written only once the process has ended normally, so the header must be
  // encoded again after the recording flag changes.
  put16(&b[16], p.recording || p.interrupted ? RecordingPointCount : static_cast<std::uint16_t>(p.points));
  put16(&b[18], static_cast<std::uint16_t>(p.valuesPerSample()));
  b[20] = p.period;
  b[21] = static_cast<std::uint8_t>(p.adapters.size());
  // Ids fill bytes 22 to 53 and masks 54 to 85, so a 33rd id would land on the first mask.
  for (std::size_t i = 0; i < p.adapters.size() && i < 32; ++i) {
    b[22 + i] = p.adapters[i].id;
    b[54 + i] = p.adapters[i].mask;
  }
  return b;
}

Block encodeTypeTable(const ProcessTruth& p) {
  Block b;
  b.fill(0xFF);
  for (std::size_t i = 0; i < p.adapters.size() && i < 32; ++i) {
    const auto& sensors = p.adapters[i].sensors;
    // Row i starts at byte i * 8, and 32 such rows fill the 256-byte block exactly. An adapter
    // with three sensors gets its three codes followed by five times 138.
    for (std::size_t j = 0; j < 8; ++j) b[i * 8 + j] = j < sensors.size() ? sensors[j] : NoSensor;
  }
  return b;
}

}  // namespace dalvo::sim
