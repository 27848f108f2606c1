// The one receive buffer of the device protocol: replies land here, and the acquisition cuts
// the block stream into samples between ConsumedPos and ReceivePos.
#pragma once
#include <QtGlobal>
#include <algorithm>
#include <array>

namespace dalvo {

struct ReceiveBuffer {
  // One sample less one byte (1023) plus one block reply (258), rounded up to what it always was.
  static constexpr int Size = 1282;

  std::array<quint8, Size> Bytes{};
  int ReceivePos = 0;   // bytes received
  int ConsumedPos = 0;  // bytes already taken out

  void Reset() { ReceivePos = ConsumedPos = 0; }
  int Pending() const { return ReceivePos - ConsumedPos; }
  // Moves the bytes not yet taken out to the start, so the next block appends behind them.
  void Compact() {
    const int pending = Pending();
    std::copy(Bytes.begin() + ConsumedPos, Bytes.begin() + ReceivePos, Bytes.begin());
    ReceivePos = pending;
    ConsumedPos = 0;
  }
};

}  // namespace dalvo
