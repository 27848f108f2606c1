// A reader of the instrument's memory written from the documented layout alone, so the tests
// check the simulator's placement against the way the program walks it.
#pragma once
#include <QByteArray>
#include <vector>

#include "sim/Instrument.h"
#include "SimTestSupport.h"

namespace dalvo::sim::test {

inline QByteArray blockBytes(const Instrument& in, int n) {
  return QByteArray(reinterpret_cast<const char*>(in.block(n).data()), BlockSize);
}

struct ReadParams {
  int lowBlock, dirFirst, dirLast, dataFirst, dataLast, processCount, currentDir, dataMarkA, byteOffset, dataMarkB,
      livePoints;
};

inline ReadParams decodeParams(const QByteArray& b) {
  return {std::uint8_t(b[0]), std::uint8_t(b[1]), std::uint8_t(b[2]), int(le16(b, 3)),  int(le16(b, 5)),
          std::uint8_t(b[7]), std::uint8_t(b[8]), int(le16(b, 9)),   int(le16(b, 11)), int(le16(b, 13)),
          int(le16(b, 15))};
}

// The acceptance rules of the parameter block, in their order; empty when all hold.
inline QString brokenRule(const ReadParams& p) {
  if (!(p.dirFirst > p.lowBlock)) return "DirFirst";
  if (!(p.dirLast > p.dirFirst)) return "DirLast";
  if (!(p.dataFirst > p.dirLast)) return "DataFirst";
  if (!(p.dataLast > p.dataFirst)) return "DataLast";
  if (!(p.processCount <= p.dirLast - p.dirFirst + 1 && p.processCount <= 100)) return "ProcessCount";
  if (!(p.currentDir >= p.dirFirst && p.currentDir <= p.dirLast)) return "CurrentDir";
  if (!(p.dataMarkA >= p.dataFirst && p.dataMarkA <= p.dataLast)) return "DataMarkA";
  if (!(p.byteOffset < 256)) return "ByteOffset";
  if (!(p.dataMarkB >= p.dataFirst && p.dataMarkB <= p.dataLast)) return "DataMarkB";
  return {};
}

struct ReadHeader {
  int processId, typeBlock, second, minute, hour, day, month, year, pointCount, valuesPerSample, period, adapterCount;
  std::vector<int> adapterIds, masks;  // up to the 0xFF that ends the list
};

inline ReadHeader decodeHeader(const QByteArray& b) {
  ReadHeader h{int(le16(b, 0)),  int(le16(b, 2)),  std::uint8_t(b[4]),  std::uint8_t(b[5]),
               std::uint8_t(b[6]), std::uint8_t(b[7]), std::uint8_t(b[8]), std::uint8_t(b[9]),
               int(le16(b, 16)), int(le16(b, 18)), std::uint8_t(b[20]), std::uint8_t(b[21]), {}, {}};
  for (int i = 0; i < 32 && std::uint8_t(b[22 + i]) != 0xFF; ++i) {
    h.adapterIds.push_back(std::uint8_t(b[22 + i]));
    h.masks.push_back(std::uint8_t(b[54 + i]));
  }
  return h;
}

inline int nextInArea(int b, int first, int last) { return b < last ? b + 1 : first; }
inline int previousInArea(int b, int first, int last) { return b > first ? b - 1 : last; }

// `bytes` bytes of the sample stream that starts in the block after `typeBlock`.
inline QByteArray readStream(const Instrument& in, const ReadParams& p, int typeBlock, qint64 bytes) {
  QByteArray out;
  int block = typeBlock;
  while (out.size() < bytes) {
    block = nextInArea(block, p.dataFirst, p.dataLast);
    out += blockBytes(in, block);
  }
  out.truncate(bytes);
  return out;
}

// The parameter block the instrument would send now, decoded.
inline ReadParams paramsOf(const Instrument& in) {
  const auto bytes = in.params().encode();
  return decodeParams(QByteArray(reinterpret_cast<const char*>(bytes.data()), 32));
}

}  // namespace dalvo::sim::test
