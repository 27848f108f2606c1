// dalvo-cli screen: reads the instrument's screen, after pressing the given keys, and writes it
// as a BMP or PNG picture drawn as the screen window draws it.
#include <QFileInfo>
#include <optional>

#include "cli/CliCommand.h"
#include "device/Comm.h"
#include "device/Protocol.h"
#include "device/ScreenImage.h"
#include "device/ScreenLayout.h"
#include "device/ScreenSettings.h"
#include "device/ScreenTransactions.h"
#include "device/ui/ScreenPicture.h"
#include "model/DateTime.h"
#include "model/Language.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/StatusSink.h"

namespace dalvo::cli {

namespace {

// Reads the instrument's screen over a connection of its own and saves it as a picture. runScreen
// checks the options, sets up port and protocol, opens the port, reads the version, presses the
// keys and then decodes the last image into a ScreenGrid, from which the picture is drawn. The
// steps build on each other, and the first that fails ends the command through ctx.fail.
constexpr MessagePair kNoLink{"Регистратор не отвечает на порту ", "The registrar does not answer on port "};
constexpr MessagePair kNoKeypad{"Прошивка регистратора не поддерживает клавиатуру", "The registrar's firmware has no keypad"};
constexpr MessagePair kKeyRefused{"Регистратор не принял клавишу ", "The registrar did not accept key "};
constexpr MessagePair kNotRead{"Образ экрана не считан", "The screen could not be read"};
constexpr MessagePair kCantWrite{"Не удается записать файл ", "Can't write file "};

// Status messages go to stderr, time-stamped as the status history shows them.
class StderrStatus final : public StatusSink {
 public:
  // Only references are kept, so the context and the clock must outlive this object.
  StderrStatus(const CliContext& ctx, const Clock& clock) : ctx_(ctx), clock_(clock) {}
  void showStatus(const QString& text) override {
    ctx_.err(formatDateTime("hh:mm:ss", clock_.now()) + QStringLiteral(": ") + text + QLatin1Char('\n'));
  }

 private:
  const CliContext& ctx_;
  const Clock& clock_;
};

// The command line has no status bar for the link indicator and activity text.
class NoStatusBar final : public ProtocolObserver {
 public:
  void setLinkIndicator(LinkColour) override {}
  void setLinkText(const QString&) override {}
  void appendLinkText(const QString&) override {}
  void progressAdvance(int) override {}
};

// Serves as check and conversion in one: "Shot.PNG" gives "PNG", while "shot.jpg" or a name
// without a suffix gives null, which the caller turns into a usage error. The results are string
// literals, so nobody has to free them.
const char* formatFor(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return "PNG";
  if (suffix == QLatin1String("bmp")) return "BMP";
  return nullptr;
}

// Collects the codes in the order typed and keeps repeats, so "--key 5 --key 5" presses key 5
// twice. The loop ends because each takeOption removes one --key from args.
QList<int> takeKeys(QStringList& args) {
  QList<int> keys;
  for (;;) {
    const qsizetype at = args.indexOf(QStringLiteral("--key"));
    if (at < 0) return keys;
    const QString text = takeOption(args, QStringLiteral("--key"));
    int code = 0;
    if (!parseIntStrict(text, code) || code < 0 || code > 255)
      throw UsageError{QStringLiteral("--key takes a key code 0 ... 255, not ") + text};
    keys << code;
  }
}

int runScreen(CliContext& ctx, QStringList args) {
  const QString port = takeOption(args, QStringLiteral("--port"));
  const QString output = takeOption(args, QStringLiteral("-o"));
  const QList<int> keys = takeKeys(args);
  expectPositional(args, 0);
  if (port.isEmpty()) throw UsageError{QStringLiteral("screen needs --port PORT")};
  if (output.isEmpty()) throw UsageError{QStringLiteral("screen needs -o FILE")};
  const char* format = formatFor(output);
  if (!format) throw UsageError{QStringLiteral("-o takes a .png or .bmp file")};

  // The order of these locals matters: they are destroyed in reverse, so the protocol goes first,
  // before the port, clock, status and observer it was given.
  SystemClock clock;
  StderrStatus status(ctx, clock);
  NoStatusBar observer;
  TComm comm(clock);
  ApplyInstrumentPortSettings(comm);
  comm.SetDeviceName(port);
  DeviceProtocol protocol(comm, clock, status, observer);
  if (!protocol.EnsurePortOpen()) {
    // The reason may be empty; the message is then the port name alone, without a trailing colon.
    const QString reason = comm.LastOpenError();
    return ctx.fail(reason.isEmpty() ? port : port + QStringLiteral(": ") + reason);
  }
  // An answer to this shows that an instrument is on the port, before any key is pressed.
  if (!ReadVersionNow(protocol)) return ctx.fail(kNoLink.text() + port);
  // Asked only when keys were given: firmware without a keypad can still have its screen read.
  if (!keys.isEmpty() && !FirmwareHasKeypad(protocol.PackedFirmwareDate())) return ctx.fail(kNoKeypad.text());

  // As the window does: every key is followed by a screen read; the last read is the picture.
  std::optional<QByteArray> image;
  for (int code : keys) {
    if (!PressScreenKey(protocol, code)) return ctx.fail(kKeyRefused.text() + QString::number(code));
    // The assignment inside the test is meant: it stores the new image over the previous one and
    // checks that there is one.
    if (!(image = ReadScreenImage(protocol))) return ctx.fail(kNotRead.text());
  }
  // Without keys the loop above does not run, so the single read happens here. Past this line
  // image holds a value on both paths, which the dereference below needs.
  if (keys.isEmpty() && !(image = ReadScreenImage(protocol))) return ctx.fail(kNotRead.text());
  // The port is not needed any more: what follows works on the image in memory and the settings
  // file.
  comm.Close();

  ScreenGrid grid;
  grid.decode(*image);
  const IniFile settings(ctx.paths.settingsFile());
  const QImage picture = ScreenPicture(grid, ReadDoubleSize(settings), ReadScreenColours(settings));
  if (!WriteScreenPicture(picture, output, format)) return ctx.fail(kCantWrite.text() + output);
  return ExitOk;
}

const CommandRegistration screenCommand{
    {QStringLiteral("screen"),
     QStringLiteral("screen --port PORT [--key CODE ...] -o FILE\n"
                    "                   reads the instrument's screen, after pressing each key CODE in turn, and\n"
                    "                   writes it to FILE (.png or .bmp) in the screen window's colours and size"),
     runScreen}};

}  // namespace
}  // namespace dalvo::cli
