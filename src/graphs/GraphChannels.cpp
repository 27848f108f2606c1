// Channel table and default names of multi-column graphs.
#include "graphs/GraphChannels.h"

#include "model/Language.h"
#include "model/TextContext.h"

namespace dalvo {

namespace {
constexpr MessagePair kShortAdapter{"Ад.", "Ad."};
constexpr MessagePair kShortSensor{"Д", "Gauge "};
}  // namespace

std::vector<GraphChannel> GraphChannelsOf(const ProcessLayout& layout) {
  std::vector<GraphChannel> out;
  for (const AdapterSlot& slot : layout.adapters) {
    // The first slot numbered 0 ends the table; slots after it are not looked at.
    if (slot.number == 0) break;
    // Adapters outside, sensors inside: this order gives each channel its index, which must match
    // the value order in the sample rows.
    for (int s = 0; s < SensorsPerAdapter; ++s)
      if (slot.isChannel(s)) out.push_back({slot.number, s, slot.codes[std::size_t(s)]});
  }
  return out;
}

QString LongDefaultName(const GraphChannel& channel, const TextContext& text) {
  return ColumnCaption(channel.adapter, channel.sensor, text);
}

QString ShortDefaultName(const GraphChannel& channel, int lang) {
  // Adapter byte 10 becomes "0A". The upper-casing applies to the number alone, so the prefix
  // keeps its case, and sensors count from 1 here.
  return kShortAdapter.text(lang) + QStringLiteral("%1").arg(uint(channel.adapter), 2, 16, QLatin1Char('0')).toUpper() +
         QStringLiteral(", ") + kShortSensor.text(lang) + QString::number(channel.sensor + 1);
}

}  // namespace dalvo
