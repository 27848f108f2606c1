// Cutting the block stream into samples in the receive buffer.
#include "device/acquisition/SampleStream.h"

#include "device/protocol/Protocol.h"

namespace dalvo {

// Reads a process's data blocks in ring order into the protocol's receive buffer and hands out
// whole samples from there. Construction empties that buffer and aims at the block after the type
// block. Seek counts from the block due next, so it belongs before the first Fill; after that,
// Fill, Ready, Data and Consume repeat. Take Data anew after each Fill, which compacts and refills
// the buffer.
SampleStream::SampleStream(DeviceProtocol& protocol, int typeBlock, int sampleBytes)
    : protocol_(protocol), sampleBytes_(sampleBytes), dataFirst_(protocol.Params().DataFirst),
      dataLast_(protocol.Params().DataLast) {
  nextBlock_ = NextBlock(typeBlock, dataFirst_, dataLast_);
  protocol_.Receive().Reset();
}

bool SampleStream::ReadNextBlock() {
  while (!protocol_.ReadBlock(nextBlock_))
    if (protocol_.NoLink() || protocol_.Cancelled()) return false;
  nextBlock_ = NextBlock(nextBlock_, dataFirst_, dataLast_);
  return true;
}

bool SampleStream::Seek(qint64 first, ProtocolObserver& progress) {
  const qint64 byte = first * sampleBytes_;
  const qint64 skipped = byte / MemoryBlockSize;
  const int size = dataLast_ - dataFirst_ + 1;
  // In a ring of 100 blocks, offset 98 plus 5 skipped blocks wraps to offset 3.
  nextBlock_ = dataFirst_ + int((qint64(nextBlock_ - dataFirst_) + skipped) % size);
  if (skipped > 0) progress.progressAdvance(int(skipped));
  ReceiveBuffer& buffer = protocol_.Receive();
  buffer.Reset();
  const int within = int(byte % MemoryBlockSize);
  if (within == 0) return true;
  if (!ReadNextBlock()) return false;
  buffer.ConsumedPos = within;
  return true;
}

bool SampleStream::Fill() {
  ReceiveBuffer& buffer = protocol_.Receive();
  while (buffer.Pending() < sampleBytes_) {
    buffer.Compact();
    if (!ReadNextBlock()) return false;
  }
  return true;
}

int SampleStream::Ready() const { return protocol_.Receive().Pending() / sampleBytes_; }

const quint8* SampleStream::Data() const {
  const ReceiveBuffer& buffer = protocol_.Receive();
  return buffer.Bytes.data() + buffer.ConsumedPos;
}

void SampleStream::Consume(int samples) { protocol_.Receive().ConsumedPos += samples * sampleBytes_; }

}  // namespace dalvo
