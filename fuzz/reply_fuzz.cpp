// Fuzz target for the protocol's reply parsers: an instrument whose every reply comes from the
// input (two bytes of length, then that many bytes, per command the program sends). The program
// connects, reads the version and the parameters, walks the directory and downloads what the
// replies describe, on a virtual clock; whatever the replies hold it must neither crash nor hang,
// and it leaves no temporary file behind.
#include <QDir>

#include "FuzzFile.h"
#include "device/acquisition/DeviceCore.h"
#include "device/acquisition/DeviceObserver.h"
#include "platform/Clock.h"
#include "platform/FileReplacement.h"
#include "platform/Prompter.h"
#include "platform/SerialLine.h"

using namespace dalvo;
using namespace dalvo::fuzz;

namespace {

constexpr int kLinkGiveUpMs = 20000;
constexpr int kMaxReply = 1024;

class ReplyLine final : public SerialLine {
 public:
  ReplyLine(const std::uint8_t* data, std::size_t size, VirtualClock& clock) : input_(data), left_(size), clock_(clock) {}

  OpenResult open() override {
    if (unplugged_) return OpenResult::Missing;
    return open_ = true, OpenResult::Ok;
  }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  LineFailure failure() const override { return {}; }
  bool applySettings(const LineSettings&) override { return true; }
  qint64 write(const char*, qint64 size) override {
    if (!open_) return -1;
    // Once the replies are used up the adapter is unplugged: the write fails and the port cannot
    // be opened again, so the link is lost. (An instrument that merely stops answering has its
    // data blocks asked for again until the user cancels.)
    if (left_ < 2) {
      open_ = false;
      unplugged_ = true;
      return -1;
    }
    // Every command gets the next reply of the input.
    const std::size_t length = std::min<std::size_t>(left_ - 2, (input_[0] | input_[1] << 8) % kMaxReply);
    pending_.append(reinterpret_cast<const char*>(input_ + 2), qsizetype(length));
    input_ += 2 + length;
    left_ -= 2 + length;
    return size;
  }
  qint64 read(char* data, qint64 size) override {
    if (!open_) return -1;
    const qint64 n = std::min<qint64>(size, pending_.size());
    std::copy_n(pending_.constData(), n, data);
    pending_.remove(0, n);
    return n;
  }
  qint64 bytesAvailable() override { return open_ ? pending_.size() : -1; }
  qint64 bytesToWrite() override { return open_ ? 0 : -1; }
  bool waitForInput(int maxMs) override {
    if (!pending_.isEmpty()) return true;
    clock_.advance(maxMs);
    return false;
  }
  void purgeInput() override { pending_.clear(); }
  void purgeOutput() override {}
  bool setRts(bool on) override { return rts_ = on, true; }
  bool setDtr(bool) override { return true; }
  bool setBreak(bool) override { return true; }
  bool modemLines(ModemLines& out) override {
    out = {};
    // The instrument loops RTS back to CTS while it has replies left.
    out.cts = rts_ && (left_ > 0 || !pending_.isEmpty());
    return true;
  }

 private:
  const std::uint8_t* input_;
  std::size_t left_;
  VirtualClock& clock_;
  QByteArray pending_;
  bool open_ = false;
  bool unplugged_ = false;
  bool rts_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString home = scratchFolder() + QStringLiteral("/home");
  QDir(home).removeRecursively();
  QDir().mkpath(home);
  const ProgramPaths paths(home);
  VirtualClock clock;
  ScriptedPrompter prompter;
  SilentDeviceObserver observer;
  DeviceCore core(paths, clock, prompter, observer, [&](const QString&, Clock&) -> std::unique_ptr<SerialLine> {
    return std::make_unique<ReplyLine>(data, size, clock);
  });
  if (core.link.ConnectDevice(QStringLiteral("sim")) == ConnectOutcome::Connected && core.RunLinkCheck(kLinkGiveUpMs)) {
    core.acquisition.StartAfterLink();
    core.acquisition.tick();
  }
  for (const QString& name : QDir(paths.dataDir()).entryList(QDir::Files))
    require(!name.endsWith(QStringLiteral(".i")) && !name.endsWith(QStringLiteral(".b")) && !IsReplacementTemporary(name),
            "no temporary is left");
  return 0;
}
