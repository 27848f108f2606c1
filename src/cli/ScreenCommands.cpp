// dalvo-cli screen: reads the instrument's screen, after pressing the given keys, and writes it
// as a BMP or PNG picture drawn as the screen window draws it.
#include <QFileInfo>
#include <optional>

#include "cli/InstrumentSession.h"
#include "device/screen/ScreenImage.h"
#include "device/screen/ScreenLayout.h"
#include "device/screen/ScreenSettings.h"
#include "device/screen/ScreenTransactions.h"
#include "device/screen/ScreenPicture.h"
#include "model/Language.h"
#include "platform/IniFile.h"

namespace dalvo::cli {

namespace {

// Reads the instrument's screen through an InstrumentSession and saves it as a picture. runScreen
// checks the command line before it connects, then presses the keys, reading the screen after
// each, and draws the last image. The session lives until runScreen returns, and as long as it
// does a stop signal also reaches its protocol.
constexpr MessagePair kNoKeypad{"Прошивка регистратора не поддерживает клавиатуру", "The registrar's firmware has no keypad"};
constexpr MessagePair kKeyRefused{"Регистратор не принял клавишу ", "The registrar did not accept key "};
constexpr MessagePair kNotRead{"Образ экрана не считан", "The screen could not be read"};
constexpr MessagePair kCantWrite{"Не удается записать файл ", "Can't write file "};

// The suffix is compared in lower case, so "a.BMP" is accepted too. Null stands for any other
// ending, and runScreen refuses it before it connects.
const char* formatFor(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return "PNG";
  if (suffix == QLatin1String("bmp")) return "BMP";
  return nullptr;
}

// Must run before expectPositional, which would otherwise still find the keys in args. Codes from
// 0 to 255 are accepted, both ends included, and stay in typed order.
QList<int> takeKeys(QStringList& args) {
  QList<int> keys;
  for (;;) {
    if (!args.contains(QStringLiteral("--key"))) return keys;
    const QString text = takeOption(args, QStringLiteral("--key"));
    int code = 0;
    if (!parseIntStrict(text, code) || code < 0 || code > 255)
      throw UsageError{QStringLiteral("--key takes a key code 0 ... 255, not ") + text};
    keys << code;
  }
}

int runScreen(CliContext& ctx, QStringList args) {
  const QString port = takePort(args);
  const QString output = takeOption(args, QStringLiteral("-o"));
  const QList<int> keys = takeKeys(args);
  expectPositional(args, 0);
  if (output.isEmpty()) throw UsageError{QStringLiteral("screen needs -o FILE")};
  const char* format = formatFor(output);
  if (!format) throw UsageError{QStringLiteral("-o takes a .png or .bmp file")};

  InstrumentSession s(ctx);
  // connect has already written its own message where one is due, so only the exit status is left
  // to return.
  if (!s.connect(ctx, port)) return ExitFailure;
  DeviceProtocol& protocol = s.core.protocol;
  if (!keys.isEmpty() && !FirmwareHasKeypad(protocol.PackedFirmwareDate())) return ctx.fail(ctx.text.text(kNoKeypad));

  // As the window does: every key is followed by a screen read; the last read is the picture.
  std::optional<QByteArray> image;
  for (int code : keys) {
    // Asked before each key, so that after a signal no further key is sent to the instrument.
    if (stopRequested()) return ExitFailure;
    if (!PressScreenKey(protocol, code)) return ctx.fail(ctx.text.text(kKeyRefused) + QString::number(code));
    // Each read replaces the image before it; with three keys, the first two images are dropped.
    if (!(image = ReadScreenImage(protocol))) return ctx.fail(ctx.text.text(kNotRead));
  }
  // Covers the case without keys, where the loop does nothing. From here on image is known to hold
  // a value, so it can be dereferenced.
  if (keys.isEmpty() && !(image = ReadScreenImage(protocol))) return ctx.fail(ctx.text.text(kNotRead));

  ScreenGrid grid;
  grid.decode(*image);
  // Size and colours come from the settings file, so the same screen can give a different picture
  // once those settings change.
  const IniFile settings(ctx.paths.settingsFile());
  const QImage picture = ScreenPicture(grid, ReadDoubleSize(settings), ReadScreenColours(settings));
  if (!WriteScreenPicture(picture, output, format)) return ctx.fail(ctx.text.text(kCantWrite) + output);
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
