// Byte layouts the instrument keeps and sends: the parameter block, the directory block of a
// process and its sensor type table (16-bit fields little-endian).
#pragma once
#include <array>
#include <cstdint>

#include "sim/FlashMemory.h"
#include "sim/Process.h"

namespace dalvo::sim {

// Where the directory and data areas lie. The defaults give 100 directory blocks and the rest
// of the 4096 blocks to data; block `lowBlock` keeps a copy of the parameter block.
struct MemoryLayout {
  std::uint8_t lowBlock = 0;
  std::uint8_t dirFirst = 1;
  std::uint8_t dirLast = 100;
  std::uint16_t dataFirst = 101;
  std::uint16_t dataLast = BlockCount - 1;

  CircularRange directory() const { return {dirFirst, dirLast}; }
  CircularRange data() const { return {dataFirst, dataLast}; }
};

// The 32-byte parameter block sent for ReadParams.
struct ParamsRecord {
  MemoryLayout layout;
  std::uint8_t processCount = 0;
  std::uint8_t currentDir = 1;
  std::uint16_t dataMarkA = 101;   // block the next sample byte goes to
  std::uint16_t byteOffset = 0;    // ... and its offset in that block
  std::uint16_t dataMarkB = 101;   // type block of the oldest process kept
  std::uint16_t livePoints = 0;    // samples of the newest process so far
  std::array<std::uint8_t, 15> tail{};  // instrument-private: serial number, battery, reserve

  std::array<std::uint8_t, 32> encode() const;
};

constexpr std::uint16_t RecordingPointCount = 0xFFFF;
constexpr std::uint8_t ListEnd = 0xFF;
constexpr std::uint8_t NoSensor = 138;

// The directory block of `p`; a recording (or interrupted) process carries PointCount 0xFFFF.
Block encodeHeader(const ProcessTruth& p);
// 32 rows of 8 type codes, row i for the i-th adapter of the header; absent sensors 138,
// rows of adapters that are not there 0xFF.
Block encodeTypeTable(const ProcessTruth& p);

}  // namespace dalvo::sim
