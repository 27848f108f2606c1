// The simulated instrument as a serial line: what the port names "sim" and "sim:SCENARIO" open.
#pragma once
#include <QString>
#include <memory>

#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "sim/Simulator.h"

namespace dalvo {

// A line to the scenario's instrument (an empty name means "demo"). An unknown scenario gives
// a line that cannot be opened (OpenResult::Missing, the reason in failure()).
std::unique_ptr<SerialLine> makeSimulatorLine(const QString& scenario, Clock& clock);
std::unique_ptr<SerialLine> makeSimulatorLine(const QString& scenario, Clock& clock,
                                              const sim::SimulatorOptions& options);

namespace sim {

// Builds the scenario's simulator; null for an unknown name.
std::shared_ptr<Simulator> makeSimulator(const QString& scenario, Clock& clock, const SimulatorOptions& options = {});

class SimulatorLine final : public SerialLine {
 public:
  // `simulator` may be null: the line then never opens (unknown scenario `name`).
  SimulatorLine(std::shared_ptr<Simulator> simulator, QString name);

  // The instrument behind the line, for tests; shared, so it outlives the line.
  const std::shared_ptr<Simulator>& simulator() const { return simulator_; }

  OpenResult open() override;
  void close() override;
  bool isOpen() const override;
  LineFailure failure() const override { return failure_; }
  bool applySettings(const LineSettings& settings) override;
  qint64 write(const char* data, qint64 size) override;
  qint64 read(char* data, qint64 size) override;
  qint64 bytesAvailable() override;
  qint64 bytesToWrite() override;
  // Waits for new bytes as a serial port does: moves the simulator's clock (a virtual one
  // advances, the system clock sleeps) to when the next byte is due, never further than `maxMs`.
  // True when bytes are available.
  bool waitForInput(int maxMs) override;
  void purgeInput() override;
  void purgeOutput() override;
  bool setRts(bool on) override;
  bool setDtr(bool on) override;
  bool setBreak(bool on) override;
  bool modemLines(ModemLines& out) override;

 private:
  bool usable() const;

  std::shared_ptr<Simulator> simulator_;
  QString name_;
  LineFailure failure_;
  bool open_ = false;
};

}  // namespace sim
}  // namespace dalvo
