// The instrument's fixed blocks as the program reads them: the parameter block, a process
// directory block and a sensor type block, with the rules a parameter block must pass.
#pragma once
#include <QtGlobal>
#include <array>

namespace dalvo {

inline constexpr int MemoryBlockSize = 256;
inline constexpr int DeviceParamsSize = 32;
inline constexpr int MaxProcessCount = 100;
inline constexpr quint8 NoSensorTypeCode = 138;  // codes from here on mean "no sensor"
inline constexpr quint16 RecordingPointCount = 0xFFFF;

struct DeviceParams {
  quint8 LowBlock = 0;
  quint8 DirFirst = 0;
  quint8 DirLast = 0;
  quint16 DataFirst = 0;
  quint16 DataLast = 0;
  quint8 ProcessCount = 0;
  quint8 CurrentDir = 0;
  quint16 DataMarkA = 0;
  quint16 ByteOffset = 0;
  quint16 DataMarkB = 0;
  quint16 LivePoints = 0;
  std::array<quint8, 15> Reserved{};

  bool operator==(const DeviceParams&) const = default;
};

// Stores the fields of a 32-byte parameter block into `params` in table order, testing each
// rule right after its field: a block that breaks a rule leaves the fields before it replaced
// and the rest untouched, and the result is false. The fields after the last rule (LivePoints
// and the reserved bytes) are stored only when every rule holds.
bool AcceptDeviceParams(const quint8* block, DeviceParams& params);

struct ProcessHeader {
  quint16 ProcessId = 0;
  quint16 TypeBlock = 0;
  quint8 StartSecond = 0;
  quint8 StartMinute = 0;
  quint8 StartHour = 0;
  quint8 StartDay = 0;
  quint8 StartMonth = 0;
  quint8 StartYear = 0;  // year - 2000
  quint16 PointCount = 0;  // RecordingPointCount while the process is being recorded
  quint16 ValuesPerSample = 0;
  quint8 PeriodCode = 0;
  quint8 AdapterCount = 0;
  std::array<quint8, 32> AdapterIds{};  // 0xFF ends the list
  std::array<quint8, 32> ExclusionMasks{};  // bit j: sensor j delivers no value
  // The header's first 86 bytes as read, for whoever needs the raw form.
  std::array<quint8, 86> Raw{};

  bool operator==(const ProcessHeader&) const = default;
};

ProcessHeader DecodeProcessHeader(const quint8* block);

// Row i belongs to the i-th adapter of the header, byte j is the type code of its sensor j.
struct TypeTable {
  std::array<std::array<quint8, 8>, 32> Codes{};

  bool operator==(const TypeTable&) const = default;
};

TypeTable DecodeTypeTable(const quint8* block);

// Neighbours in a circular block range first..last.
constexpr int NextBlock(int a, int first, int last) { return a < last ? a + 1 : first; }
constexpr int PreviousBlock(int a, int first, int last) { return a > first ? a - 1 : last; }

}  // namespace dalvo
