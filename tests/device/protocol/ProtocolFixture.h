// A protocol wired to a scripted instrument on a virtual clock, with a recording observer and
// status sink, and helpers that build replies carrying the right check.
#pragma once
#include "device/protocol/CheckRegister.h"
#include "device/line/SerialComm.h"
#include "device/protocol/Protocol.h"
#include "device/line/ScriptedLine.h"
#include "device/status/DeviceStatusTexts.h"
#include "model/Language.h"
#include "platform/StatusSink.h"

#include <gtest/gtest.h>
#include <functional>

namespace dalvo::test {

// Status messages go to `status` and the note to `linkText`, in words of the current language.
class RecordingProtocolObserver final : public ProtocolObserver {
 public:
  RecordingProtocolObserver(const Clock& clock, StatusSink& status) : clock_(clock), status_(status) {}
  struct Change {
    LinkActivity activity;
    qint64 atMs;
  };
  void activityChanged(LinkActivity activity) override { changes.push_back({activity, clock_.elapsedMs()}); }
  void noteChanged(const LinkNote& note) override { linkText = LinkNoteText(note, langId()); }
  void statusReported(const DeviceStatus& s) override { status_.showStatus(StatusText(s, langId())); }
  void progressAdvance(int blocks) override { progress += blocks; }

  std::vector<Change> changes;
  QString linkText;
  int progress = 0;

 private:
  const Clock& clock_;
  StatusSink& status_;
};

inline QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(char(v));
  return out;
}

// Payload followed by the check of command + payload, low byte first.
inline QByteArray checkedReply(const QByteArray& command, const QByteArray& payload) {
  quint16 reg = CheckStart;
  for (char c : command) reg = UpdateCheck(reg, quint8(c));
  for (char c : payload) reg = UpdateCheck(reg, quint8(c));
  return payload + bytes({reg & 0xFF, reg >> 8});
}

class ProtocolTest : public ::testing::Test {
 protected:
  ProtocolTest() {
    comm.SetDeviceName("scripted");
    comm.Open();
    protocol.BeginLinkCheck();  // what the link check does after a successful open
    line->onWrite = [this](const QByteArray& chunk) {
      pendingCommand += chunk;
      if (commandLength > 0 && pendingCommand.size() >= commandLength) {
        const QByteArray command = pendingCommand.left(commandLength);
        pendingCommand.clear();
        if (respond) line->reply(respond(command), replyDelayMs);
      }
    };
  }

  // The instrument answers every command of `length` bytes with `reply(command)`.
  void answer(int length, std::function<QByteArray(const QByteArray&)> reply) {
    commandLength = length;
    respond = std::move(reply);
  }

  // Runs a polled step the way the link timer does: one step, then one every 100 ms until the
  // step counter is back at 0.
  void runPolled(void (DeviceProtocol::*step)()) {
    (protocol.*step)();
    for (int i = 0; i < 50 && protocol.StepCounter() > 0; ++i) {
      clock.advance(100);
      (protocol.*step)();
    }
  }

  VirtualClock clock{45000.5};
  std::shared_ptr<ScriptedLineState> line = std::make_shared<ScriptedLineState>(clock);
  SerialComm comm{clock, scriptedLineMaker(line)};
  RecordingStatusSink status;
  RecordingProtocolObserver observer{clock, status};
  DeviceProtocol protocol{comm, clock, observer};

  QByteArray pendingCommand;
  int commandLength = 0;
  std::function<QByteArray(const QByteArray&)> respond;
  qint64 replyDelayMs = 3;
};

}  // namespace dalvo::test
