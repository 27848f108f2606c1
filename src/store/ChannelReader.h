// Typed access to one channel of a stored process: its values, classified, and their times.
#pragma once
#include <vector>

#include "store/ProcessFile.h"
#include "store/SampleFile.h"

namespace dalvo {

class ChannelReader {
 public:
  // `channel` indexes process.channels(); an index out of range gives a reader of no samples.
  ChannelReader(const ProcessFile& process, int channel);

  bool isValid() const { return valid_; }
  const StoredChannel& channel() const { return channel_; }
  // Samples the channel has (the process's point count when it was read).
  qint64 count() const { return valid_ ? process_.pointCount() : 0; }
  double time(qint64 k) const { return process_.sampleTime(k); }

  // Appends samples [first, first + n) (clamped to the channel) to `out` in block reads;
  // returns how many it appended, fewer when the file could not be read.
  qint64 read(qint64 first, qint64 n, std::vector<Sample>& out);
  // Every sample of the channel.
  std::vector<Sample> readAll();

 private:
  ProcessFile process_;
  StoredChannel channel_;
  bool valid_ = false;
};

}  // namespace dalvo
