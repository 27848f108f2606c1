// A byte line for tests whose far end is a script: replies are queued at chosen virtual times,
// and everything the program wrote or did to the line is recorded. Lines made by one factory
// share one state, so a test sees through re-opens.
#pragma once
#include "platform/Clock.h"
#include "platform/SerialLine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace dalvo::test {

struct ScriptedLineState {
  explicit ScriptedLineState(VirtualClock& c) : clock(c) {}

  VirtualClock& clock;
  OpenResult openResult = OpenResult::Ok;
  LineFailure openFailure;
  int opens = 0;
  bool open = false;
  QStringList openedNames;

  QByteArray written;
  qint64 writeLimit = -1;  // bytes a write takes before it falls short; -1 no limit
  qint64 pendingOutput = 0;  // what bytesToWrite reports
  std::function<void(const QByteArray& chunk)> onWrite;  // the far end reacting to a write

  struct Arrival {
    qint64 atMs;
    QByteArray bytes;
  };
  std::vector<Arrival> arrivals;  // ordered by time
  QByteArray input;
  int reads = 0;
  int purges = 0;

  ModemLines modem;
  bool rts = false, dtr = false, brk = false;
  bool loopRtsToCts = false;
  bool settingsAccepted = true;
  int settingsApplied = 0;
  LineSettings settings;

  // Queues `bytes` to arrive `delayMs` from now.
  void reply(const QByteArray& bytes, qint64 delayMs = 0) { arrivals.push_back({clock.elapsedMs() + delayMs, bytes}); }
  // Queues `bytes` one at a time, `msPerByte` apart, the first one `delayMs` from now.
  void trickle(const QByteArray& bytes, qint64 delayMs, qint64 msPerByte) {
    for (int i = 0; i < bytes.size(); ++i) arrivals.push_back({clock.elapsedMs() + delayMs + i * msPerByte, bytes.mid(i, 1)});
  }
  void deliverDue() {
    const qint64 now = clock.elapsedMs();
    auto it = arrivals.begin();
    while (it != arrivals.end() && it->atMs <= now) {
      input += it->bytes;
      ++it;
    }
    arrivals.erase(arrivals.begin(), it);
  }
};

class ScriptedLine final : public SerialLine {
 public:
  explicit ScriptedLine(std::shared_ptr<ScriptedLineState> s) : s_(std::move(s)) {}

  OpenResult open() override {
    ++s_->opens;
    s_->open = s_->openResult == OpenResult::Ok;
    return s_->openResult;
  }
  void close() override { s_->open = false; }
  bool isOpen() const override { return s_->open; }
  LineFailure failure() const override { return s_->openFailure; }
  bool applySettings(const LineSettings& settings) override {
    if (!s_->open) return false;
    ++s_->settingsApplied;
    s_->settings = settings;
    return s_->settingsAccepted;
  }
  qint64 write(const char* data, qint64 size) override {
    if (!s_->open) return -1;
    qint64 n = size;
    if (s_->writeLimit >= 0) {
      n = qMin(n, s_->writeLimit);
      s_->writeLimit -= n;
    }
    const QByteArray chunk(data, int(n));
    s_->written += chunk;
    if (s_->onWrite) s_->onWrite(chunk);
    return n;
  }
  qint64 read(char* data, qint64 size) override {
    if (!s_->open) return -1;
    ++s_->reads;
    s_->deliverDue();
    const qint64 n = qMin<qint64>(size, s_->input.size());
    std::copy(s_->input.constData(), s_->input.constData() + n, data);
    s_->input.remove(0, int(n));
    return n;
  }
  qint64 bytesAvailable() override {
    if (!s_->open) return -1;
    s_->deliverDue();
    return s_->input.size();
  }
  qint64 bytesToWrite() override { return s_->open ? s_->pendingOutput : -1; }
  bool waitForInput(int maxMs) override {
    if (!s_->open) return false;
    s_->deliverDue();
    const qint64 until = s_->clock.elapsedMs() + maxMs;
    const qint64 next = s_->arrivals.empty() ? until : qMin(until, s_->arrivals.front().atMs);
    s_->clock.advance(next - s_->clock.elapsedMs());
    s_->deliverDue();
    return !s_->input.isEmpty();
  }
  void purgeInput() override {
    ++s_->purges;
    s_->deliverDue();
    s_->input.clear();
  }
  void purgeOutput() override { s_->pendingOutput = 0; }
  bool setRts(bool on) override {
    s_->rts = on;
    if (s_->loopRtsToCts) s_->modem.cts = on;
    return s_->open;
  }
  bool setDtr(bool on) override { s_->dtr = on; return s_->open; }
  bool setBreak(bool on) override { s_->brk = on; return s_->open; }
  bool modemLines(ModemLines& out) override {
    if (!s_->open) return false;
    out = s_->modem;
    return true;
  }

 private:
  std::shared_ptr<ScriptedLineState> s_;
};

// A line maker for SerialComm that hands out lines on `state` and records the names asked for.
inline auto scriptedLineMaker(std::shared_ptr<ScriptedLineState> state) {
  return [state](const QString& name, Clock&) -> std::unique_ptr<SerialLine> {
    state->openedNames << name;
    return std::make_unique<ScriptedLine>(state);
  };
}

}  // namespace dalvo::test
