// The samples of one process as they arrive: its data blocks, from the block after its type
// block on round the circular data area, read one at a time into the protocol's receive buffer
// and cut into samples there. A block is read only when the samples waiting run out.
#pragma once
#include <QtGlobal>

namespace dalvo {

class DeviceProtocol;
class ProtocolObserver;

class SampleStream {
 public:
  // `sampleBytes` from 1 to 1024.
  SampleStream(DeviceProtocol& protocol, int typeBlock, int sampleBytes);

  // Makes sample `first` the next one: the blocks wholly before it are skipped unread, each
  // counted as one block of progress; the block its first byte lies in is read. False when
  // that block could not be read and the link is lost or the user cancelled.
  bool Seek(qint64 first, ProtocolObserver& progress);
  // Makes at least one whole sample ready, reading blocks (each repeated until it succeeds) as
  // needed. False when a block could not be read and the link is lost or the user cancelled.
  bool Fill();
  // Whole samples ready, and where the first of them lies.
  int Ready() const;
  const quint8* Data() const;
  void Consume(int samples);

 private:
  bool ReadNextBlock();

  DeviceProtocol& protocol_;
  int sampleBytes_;
  int nextBlock_;
  int dataFirst_, dataLast_;
};

}  // namespace dalvo
