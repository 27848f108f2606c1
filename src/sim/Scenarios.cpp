// The scenarios: stopped processes of many periods and sensor kinds, a recording one, memory
// areas that have wrapped round, one very long process, and an instrument with nothing on it.
#include "sim/Scenarios.h"

#include <cmath>
#include <vector>

namespace dalvo::sim {
namespace {

constexpr std::uint8_t Sec = 0x00, Min = 0x40, Hour = 0x80;

void buildDemo(Instrument& in) {
  in.setFirmwareDate(15, 6, 19);
  // Wall of a test house: air and surface temperatures, humidity, heat flow.
  in.addProcess({{0, 30, 9, 12, 2, 24}, Min | 10, {{0x01, 0, {0, 0, 19}}, {0x02, 0, {16, 0}}}, 2000, 11});
  // Load test: barometric pressure, displacement gauges, inclinometers.
  in.addProcess({{30, 5, 14, 4, 3, 24}, Sec | 5,
                 {{0x05, 0, {130}}, {0x10, 0, {39, 40}}, {0x12, 0, {57, 58}}}, 700, 12});
  // Kiln and climate: thermocouples, a dew point, thermal resistance (sensor 1 switched off),
  // supply voltage, resistance, a vibrating-wire frequency and a force.
  in.addProcess({{0, 0, 8, 20, 3, 24}, Hour | 1,
                 {{0x03, 0x02, {4, 9, 73, 14}}, {0x21, 0, {84, 86, 96, 51}}}, 300, 13});
  // Recording since midnight (the one before the last 14 samples): room climate plus the
  // instrument's own module 33 (battery voltage). Every demo instrument built on the same day
  // shows the same recording, so a program restarted on it extends the process it stored.
  constexpr int kAtLeast = 14;
  const double since = std::floor(in.clock().now() - (kAtLeast - 1) * 10 / 86'400.0);
  in.startRecordingSince({{}, Sec | 10, {{0x01, 0, {0, 0, 19, 73}}, {0x33, 0, {84}}}, 0, 14}, since);
}

std::vector<AdapterSpec> allAdapters() {
  std::vector<AdapterSpec> adapters;
  for (int n = 1; n <= 32; ++n) {
    const std::uint8_t bcd = std::uint8_t((n / 10) << 4 | (n % 10));
    adapters.push_back({bcd, 0, {0, 19, 16, 130, 39, 57, 84, 112}});
  }
  return adapters;
}

void buildWrap(Instrument& in) {
  in.setFirmwareDate(12, 2, 11);  // before the keypad
  const std::uint8_t periods[] = {Sec | 10, Min | 1, Sec | 30, Min | 15, Hour | 2, Sec | 1, Min | 5};
  const CircularRange data = in.layout().data();
  for (int i = 0; i < 30; ++i) {
    ProcessSpec plan;
    plan.start = {std::uint8_t(i % 60), std::uint8_t((i * 7) % 60), std::uint8_t(i % 24),
                  std::uint8_t(1 + i % 28), std::uint8_t(1 + i % 12), 23};
    plan.period = periods[i % 7];
    plan.seed = 100 + i;
    const int vps = 2 + i % 9;
    plan.adapters = {{0x01, 0, {0, 19, 16, 1, 136, 2, 64, 3}}, {0x02, 0, {130, 40}}};
    plan.adapters[0].sensors.resize(std::min(vps, 8));
    if (vps > 8) plan.adapters[1].sensors.resize(vps - 8);
    else plan.adapters.pop_back();
    plan.samples = 170 * 64 / vps;

    switch (i) {
      case 12:  // the largest sample: 32 modules of 8 sensors, 1 KiB per sample
        plan.adapters = allAdapters();
        plan.samples = 40;
        break;
      case 14:  // a header date the program has to repair
        plan.start = {59, 59, 23, 31, 0, 20};
        break;
      case 16:  // stopped before its first sample
        plan.samples = 0;
        break;
      case 18:  // excluded sensors and a type without a table column
        plan.adapters = {{0x04, 0x05, {0, 0, 19, 20}}, {0x19, 0x80, {73, 29, 50, 53, 55, 85, 101, 66}}};
        plan.samples = 170 * 64 / 9;
        break;
      case 22: {
        // Runs over the end of the data area, with a sample split between its last and first
        // blocks: the stream goes on from the first block of the area.
        const auto& newest = in.processes().back();
        const int before = data.distance(data.next(newest.lastBlock), data.last);  // data blocks before the end
        int values = 3;
        while (before > 0 && (256LL * before) % (4 * values) == 0) values += 2;
        plan.adapters = {{0x07, 0, std::vector<std::uint8_t>(values, 0)}};
        plan.adapters[0].sensors[values - 1] = 19;
        plan.samples = int((before + 10) * 256LL / (4 * values));
        break;
      }
      case 24:  // one value per sample
        plan.adapters = {{0x09, 0, {130}}};
        plan.samples = 4000;
        break;
      default: break;
    }
    in.addProcess(plan);
  }
  // A recording that has not taken its first sample yet.
  in.startRecording({{}, Min | 1, {{0x01, 0, {0, 19}}, {0x02, 0, {16}}}, 0, 130});
}

void buildBig(Instrument& in) {
  in.setFirmwareDate(15, 6, 19);
  // 60 000 samples of four values fill most of the 1 MiB memory.
  in.addProcess({{0, 0, 0, 1, 9, 23}, Sec | 10, {{0x01, 0, {0, 0, 19}}, {0x02, 0, {130}}}, 60000, 21});
}

}  // namespace

QStringList scenarioNames() { return {"demo", "wrap", "big", "empty"}; }

QString scenarioDescription(const QString& name) {
  if (name == "demo") return "three stopped processes of different periods and sensor kinds plus one recording";
  if (name == "wrap") return "directory and data areas wrapped round, old firmware without keypad";
  if (name == "big") return "one process of 60 000 samples of four values";
  if (name == "empty") return "no process recorded";
  return {};
}

std::unique_ptr<Instrument> makeScenario(const QString& name, Clock& clock) {
  if (name == "demo") {
    auto in = std::make_unique<Instrument>(clock);
    buildDemo(*in);
    return in;
  }
  if (name == "wrap") {
    MemoryLayout layout;
    layout.dirFirst = 1;
    layout.dirLast = 20;
    layout.dataFirst = 21;
    auto in = std::make_unique<Instrument>(clock, layout);
    buildWrap(*in);
    return in;
  }
  if (name == "big") {
    auto in = std::make_unique<Instrument>(clock);
    buildBig(*in);
    return in;
  }
  if (name == "empty") {
    auto in = std::make_unique<Instrument>(clock);
    in->setFirmwareDate(15, 6, 19);
    return in;
  }
  return nullptr;
}

}  // namespace dalvo::sim
