// Decoding of the instrument's parameter, directory and type blocks.
#include "device/protocol/DeviceBlocks.h"

#include <algorithm>

namespace dalvo {

namespace {
// Unpacks raw instrument blocks into structs by fixed byte offsets, with 16-bit values stored low
// byte first. The parameter block is checked field by field as it is stored, while the directory
// and type blocks are copied without tests. The callers must supply enough bytes, since no length
// is passed.
quint16 le16(const quint8* p) { return quint16(p[0] | (p[1] << 8)); }
}  // namespace

bool AcceptDeviceParams(const quint8* b, DeviceParams& p) {
  p.LowBlock = b[0];
  p.DirFirst = b[1];
  if (!(p.DirFirst > p.LowBlock)) return false;
  p.DirLast = b[2];
  if (!(p.DirLast > p.DirFirst)) return false;
  p.DataFirst = le16(b + 3);
  if (!(p.DataFirst > p.DirLast)) return false;
  p.DataLast = le16(b + 5);
  if (!(p.DataLast > p.DataFirst)) return false;
  p.ProcessCount = b[7];
  // Both ends of the directory range count: blocks 4 to 13 hold at most 10 processes.
  if (p.ProcessCount > p.DirLast - p.DirFirst + 1 || p.ProcessCount > MaxProcessCount) return false;
  p.CurrentDir = b[8];
  if (p.CurrentDir < p.DirFirst || p.CurrentDir > p.DirLast) return false;
  p.DataMarkA = le16(b + 9);
  if (p.DataMarkA < p.DataFirst || p.DataMarkA > p.DataLast) return false;
  // An offset within one 256-byte memory block, hence the limit.
  p.ByteOffset = le16(b + 11);
  if (p.ByteOffset >= 256) return false;
  p.DataMarkB = le16(b + 13);
  if (p.DataMarkB < p.DataFirst || p.DataMarkB > p.DataLast) return false;
  p.LivePoints = le16(b + 15);
  std::copy(b + 17, b + 32, p.Reserved.begin());
  return true;
}

ProcessHeader DecodeProcessHeader(const quint8* b) {
  ProcessHeader h;
  h.ProcessId = le16(b);
  h.TypeBlock = le16(b + 2);
  h.StartSecond = b[4];
  h.StartMinute = b[5];
  h.StartHour = b[6];
  h.StartDay = b[7];
  h.StartMonth = b[8];
  h.StartYear = b[9];
  h.PointCount = le16(b + 16);
  h.ValuesPerSample = le16(b + 18);
  h.PeriodCode = b[20];
  h.AdapterCount = b[21];
  std::copy(b + 22, b + 54, h.AdapterIds.begin());
  std::copy(b + 54, b + 86, h.ExclusionMasks.begin());
  std::copy(b, b + 86, h.Raw.begin());
  return h;
}

TypeTable DecodeTypeTable(const quint8* b) {
  TypeTable t;
  // 32 rows of 8 codes fill the 256-byte block; sensor 3 of adapter 2 is at byte 19.
  for (int i = 0; i < 32; ++i) std::copy(b + i * 8, b + i * 8 + 8, t.Codes[i].begin());
  return t;
}

}  // namespace dalvo
