// The simulated registrar on its serial line: the instrument, its screen and keypad, the
// command receiver, fault injection and the wire (bytes take their line time when paced).
// Thread-safe: a test thread may change the instrument while a worker talks to it.
#pragma once
#include <QByteArray>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "sim/CommandDecoder.h"
#include "sim/FaultInjector.h"
#include "sim/Instrument.h"
#include "sim/InstrumentScreen.h"

namespace dalvo::sim {

struct SimulatorOptions {
  bool pace = false;        // every byte takes its wire time (start + data + parity + stop bits)
  int replyLatencyMs = 0;   // the instrument's time between a command and its reply
  FaultConfig faults;
};

// What the instrument has answered, for tests and benchmarks.
struct ServedCommands {
  int version = 0, params = 0, blocks = 0, screens = 0, keys = 0;
  std::vector<int> blockNumbers;  // every ReadBlock in order
};

class Simulator {
 public:
  Simulator(Clock& clock, std::unique_ptr<Instrument> instrument, const SimulatorOptions& options = {});

  // The line side, as a serial port sees it. Times come from the clock.
  void hostWrite(const char* data, qint64 size);
  qint64 hostAvailable();
  qint64 hostRead(char* data, qint64 maxSize);
  qint64 hostPendingOutput();
  // Microseconds from now until something more happens on the wire (a byte reaches either
  // end); -1 when nothing is in flight.
  qint64 microsToNextEvent();
  void purgeInput();
  void purgeOutput();
  void setRts(bool on);
  void setDtr(bool on);
  void setBreak(bool on);
  ModemLines modemLines();
  void applySettings(const LineSettings& settings);

  // The instrument's power: switched off it answers nothing and no longer loops RTS to CTS.
  void setPowered(bool on);
  bool powered();
  // The serial adapter itself: unplugged, a line reports itself closed and cannot be opened.
  void setPresent(bool present);
  bool present();
  void setPacing(bool on);

  // Parts for tests. Hold lock() while using them if another thread talks to the line.
  std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(mutex_); }
  Clock& clock() { return clock_; }
  Instrument& instrument() { return *instrument_; }
  InstrumentScreen& screen() { return screen_; }
  FaultInjector& faults() { return faults_; }
  ServedCommands served();

 private:
  struct Transfer {  // bytes on the wire in one direction, each arriving in turn
    QByteArray bytes;
    qint64 startUs = 0;
    qint64 perByteNs = 0;  // 0: all arrive at startUs
    int consumed = 0;
    qint64 arrivalUs(int i) const { return startUs + ((i + 1) * perByteNs + 999) / 1000; }
    int arrivedBy(qint64 us) const;
  };

  qint64 nowUs() const { return clock_.elapsedMs() * 1000; }
  qint64 perByteNs() const;
  bool lineUnderstood() const;
  void pump();
  void execute(const Command& command, qint64 atUs);
  QByteArray replyTo(const Command& command);

  std::recursive_mutex mutex_;
  Clock& clock_;
  std::unique_ptr<Instrument> instrument_;
  InstrumentScreen screen_;
  CommandDecoder decoder_;
  FaultInjector faults_;
  SimulatorOptions options_;
  LineSettings settings_;
  std::deque<Transfer> toInstrument_;
  std::deque<Transfer> toHost_;
  qint64 toInstrumentFreeUs_ = 0;
  qint64 toHostFreeUs_ = 0;
  bool rts_ = false, dtr_ = false, break_ = false;
  bool powered_ = true, present_ = true;
  ServedCommands served_;
};

}  // namespace dalvo::sim
