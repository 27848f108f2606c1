// The channels a multi-column graph can plot: every channel of a process in the order of its
// sample rows, with the names graph sets and the configuration dialog show for them.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "model/Measurement.h"
#include "model/ProcessLayout.h"

namespace dalvo {

struct TextContext;

inline constexpr int kMaxGraphChannels = MaxAdapterSlots * SensorsPerAdapter;

struct GraphChannel {
  std::uint8_t adapter = 0;  // stored adapter byte
  int sensor = 0;            // 0..7
  SensorTypeCode type = 0;
};

// Channel c of the result is value c of every sample row (and key "G" + (c + 1) of a set).
std::vector<GraphChannel> GraphChannelsOf(const ProcessLayout& layout);

// The channel's column caption in `text`'s language, with the user's sensor name: a series'
// title unless the set names it otherwise.
QString LongDefaultName(const GraphChannel& channel, const TextContext& text);
// "Ад.0A, Д3" / "Ad.0A, Gauge 3": the label of the channel's row in the configuration dialog.
QString ShortDefaultName(const GraphChannel& channel, int lang);

}  // namespace dalvo
