// SerialLine over the simulator; a line whose adapter was unplugged acts as a closed one.
#include "sim/SimulatorLine.h"

#include "sim/Scenarios.h"

namespace dalvo {

// Passes SerialLine calls on to a shared Simulator once usable() has found the line open and its
// adapter present; otherwise data calls give -1 and the others false or nothing. An unknown
// scenario leaves the simulator null, which only open() reports, through failure_. Waiting for
// input is the one call here that moves the clock.
std::unique_ptr<SerialLine> makeSimulatorLine(const QString& scenario, Clock& clock) {
  return makeSimulatorLine(scenario, clock, sim::SimulatorOptions{});
}

std::unique_ptr<SerialLine> makeSimulatorLine(const QString& scenario, Clock& clock,
                                              const sim::SimulatorOptions& options) {
  const QString name = scenario.isEmpty() ? QStringLiteral("demo") : scenario;
  return std::make_unique<sim::SimulatorLine>(sim::makeSimulator(name, clock, options), name);
}

namespace sim {

std::shared_ptr<Simulator> makeSimulator(const QString& scenario, Clock& clock, const SimulatorOptions& options) {
  auto instrument = makeScenario(scenario, clock);
  if (!instrument) return nullptr;
  return std::make_shared<Simulator>(clock, std::move(instrument), options);
}

SimulatorLine::SimulatorLine(std::shared_ptr<Simulator> simulator, QString name)
    : simulator_(std::move(simulator)), name_(std::move(name)) {}

OpenResult SimulatorLine::open() {
  if (!simulator_) {
    failure_ = {LineProblem::Other, name_,
                QStringLiteral("unknown simulator scenario \"%1\" (known: %2)").arg(name_, scenarioNames().join(", "))};
    return OpenResult::Missing;
  }
  if (!simulator_->present()) {
    failure_ = {LineProblem::Other, name_, QStringLiteral("simulated serial adapter is unplugged")};
    return OpenResult::Missing;
  }
  open_ = true;
  failure_ = {};
  return OpenResult::Ok;
}

// Tests open_ and not usable(), so RTS and DTR also drop when the adapter was unplugged meanwhile.
// open_ is set only with a simulator present, so the pointer is not null here. Bytes queued in the
// simulator are left there.
void SimulatorLine::close() {
  if (open_) {
    simulator_->setRts(false);
    simulator_->setDtr(false);
  }
  open_ = false;
}

// Checked afresh on each call. Unplugging does not clear open_, so a line that was open works
// again once the adapter is back.
bool SimulatorLine::usable() const { return open_ && simulator_ && simulator_->present(); }

bool SimulatorLine::isOpen() const { return usable(); }

bool SimulatorLine::applySettings(const LineSettings& settings) {
  if (!usable()) return false;
  simulator_->applySettings(settings);
  return true;
}

qint64 SimulatorLine::write(const char* data, qint64 size) {
  if (!usable()) return -1;
  simulator_->hostWrite(data, size);
  // The simulator queues the whole buffer at once; bytes still travelling show up in
  // bytesToWrite().
  return size;
}

qint64 SimulatorLine::read(char* data, qint64 size) {
  if (!usable()) return -1;
  return simulator_->hostRead(data, size);
}

qint64 SimulatorLine::bytesAvailable() {
  if (!usable()) return -1;
  return simulator_->hostAvailable();
}

qint64 SimulatorLine::bytesToWrite() {
  if (!usable()) return -1;
  return simulator_->hostPendingOutput();
}

bool SimulatorLine::waitForInput(int maxMs) {
  if (!usable()) return false;
  Clock& clock = simulator_->clock();
  const qint64 deadline = clock.elapsedMs() + std::max(0, maxMs);
  // Unread bytes do not end the wait: with 3 waiting, the loop runs until there are more or time
  // is up. The result is still true at the deadline, because those 3 are available.
  const qint64 before = simulator_->hostAvailable();
  // Like a serial port's wait for ready-read: returns once new bytes have come in.
  while (simulator_->hostAvailable() <= before) {
    const qint64 now = clock.elapsedMs();
    if (now >= deadline) break;
    // The next event may be a byte reaching the instrument, so several rounds can pass before a
    // reply comes in. An event 261 us away means a 1 ms sleep and one 1500 us away 2 ms; the
    // minimum of 1 ms keeps the loop moving.
    const qint64 nextUs = simulator_->microsToNextEvent();
    // Wake when the next byte is due (rounded up to the clock's millisecond), or at the deadline.
    const qint64 wake = nextUs < 0 ? deadline : std::min(deadline, now + std::max<qint64>(1, (nextUs + 999) / 1000));
    clock.sleepMs(wake - now);
    // Another thread may have unplugged the adapter during the sleep.
    if (!usable()) return false;
  }
  return simulator_->hostAvailable() > 0;
}

void SimulatorLine::purgeInput() {
  if (usable()) simulator_->purgeInput();
}

void SimulatorLine::purgeOutput() {
  if (usable()) simulator_->purgeOutput();
}

bool SimulatorLine::setRts(bool on) {
  if (!usable()) return false;
  simulator_->setRts(on);
  return true;
}

bool SimulatorLine::setDtr(bool on) {
  if (!usable()) return false;
  simulator_->setDtr(on);
  return true;
}

bool SimulatorLine::setBreak(bool on) {
  if (!usable()) return false;
  simulator_->setBreak(on);
  return true;
}

bool SimulatorLine::modemLines(ModemLines& out) {
  if (!usable()) return false;
  out = simulator_->modemLines();
  return true;
}

}  // namespace sim
}  // namespace dalvo
