// The screen window offscreen against the simulated instrument on a virtual clock: what it
// sends for each keypad button, what it shows, writes and copies, its layouts, colours,
// placement and the command that opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <mutex>

#include "app/AppTestSupport.h"
#include "device/acquisition/DeviceSession.h"
#include "device/screen/ProtocolScreenDevice.h"
#include "device/screen/SessionScreenDevice.h"
#include "app/screen/ScreenPictureView.h"
#include "app/screen/ScreenshotLauncher.h"
#include "app/screen/ScreenWindow.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "sim/Scenarios.h"
#include "sim/SimulatorLine.h"
#include "support/TempDir.h"
#include "support/QueuedSpy.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

constexpr int kWaitMs = 10000;
// This comes to 9935, above the 6773 at which the layout gains its keypad, so windows opened with
// the default value have one.
constexpr int kDemoFirmware = 15 + 6 * 32 + 19 * 512;

// Everything the program wrote to the instrument, one entry per write.
struct Tap {
  // Guards `writes`: recording, clearing and decoding all take it, so the line may be written from
  // another thread than the test's.
  std::mutex m;
  std::vector<QByteArray> writes;

  void clear() {
    std::lock_guard l(m);
    writes.clear();
  }
  // The commands in order: "key N" for a key press, "screen" for a screen read, "version".
  QStringList commands() {
    std::lock_guard l(m);
    QStringList out;
    for (std::size_t i = 0; i < writes.size(); ++i) {
      const QByteArray& w = writes[i];
      // A key press is two writes, the command and then the key code, so the code is taken from
      // the next entry: 09 F6, 4D, 08 F7 gives "key 77", "screen". A command whose code has not
      // been written yet is left out, as is any other write. The cast keeps codes above 127 from
      // turning negative where char is signed.
      if (w == QByteArray("\x09\xF6", 2) && i + 1 < writes.size()) out << QStringLiteral("key %1").arg(quint8(writes[i + 1][0]));
      else if (w == QByteArray("\x08\xF7", 2)) out << QStringLiteral("screen");
      else if (w == QByteArray("\x01\xFE", 2)) out << QStringLiteral("version");
    }
    return out;
  }
};

// The simulator's line with every write recorded.
class TappedLine final : public SerialLine {
 public:
  // The tap is shared with the fixture, so the record outlives this line and goes on across a
  // reconnect.
  TappedLine(std::unique_ptr<SerialLine> inner, std::shared_ptr<Tap> tap) : inner_(std::move(inner)), tap_(std::move(tap)) {}
  OpenResult open() override { return inner_->open(); }
  void close() override { inner_->close(); }
  bool isOpen() const override { return inner_->isOpen(); }
  LineFailure failure() const override { return inner_->failure(); }
  bool applySettings(const LineSettings& s) override { return inner_->applySettings(s); }
  qint64 write(const char* data, qint64 size) override {
    {
      // The write is recorded before it is passed on, so a reply can't be seen before its command
      // is in the list. The lock ends with the block and is not held during the inner write.
      std::lock_guard l(tap_->m);
      tap_->writes.emplace_back(data, int(size));
    }
    return inner_->write(data, size);
  }
  qint64 read(char* data, qint64 size) override { return inner_->read(data, size); }
  qint64 bytesAvailable() override { return inner_->bytesAvailable(); }
  qint64 bytesToWrite() override { return inner_->bytesToWrite(); }
  bool waitForInput(int maxMs) override { return inner_->waitForInput(maxMs); }
  void purgeInput() override { inner_->purgeInput(); }
  void purgeOutput() override { inner_->purgeOutput(); }
  bool setRts(bool on) override { return inner_->setRts(on); }
  bool setDtr(bool on) override { return inner_->setDtr(on); }
  bool setBreak(bool on) override { return inner_->setBreak(on); }
  bool modemLines(ModemLines& out) override { return inner_->modemLines(out); }

 private:
  std::unique_ptr<SerialLine> inner_;
  std::shared_ptr<Tap> tap_;
};

// Images of different formats do not compare equal, and one read from a file or the clipboard may
// come back in another format than the window's picture.
QImage rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

class ScreenWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensureApp(); }

  void SetUp() override { connectTo("demo"); }
  void TearDown() override {
    // The window works on a reference to the device, so it goes first. If it has already closed
    // and deleted itself, the QPointer is null and the delete does nothing.
    delete window.data();
    device.reset();
    // The language is process-wide, so a test that switched it must not pass it on to the next.
    setLangId(LangRussian);
  }

  void connectTo(const char* scenario) {
    // This only forgets the window. A caller that had one open must have deleted it before,
    // because the device it refers to is destroyed on the next line.
    window.clear();
    device.reset();
    simulator = sim::makeSimulator(scenario, clock);
    // The function runs when the device opens its port and takes the simulator from the fixture at
    // that moment. Its clock argument is unused because the simulator was already given the same
    // clock.
    device = std::make_unique<ProtocolScreenDevice>("sim", clock, [this](const QString& name, Clock&) {
      return std::unique_ptr<SerialLine>(std::make_unique<TappedLine>(std::make_unique<sim::SimulatorLine>(simulator, name), tap));
    });
  }

  ScreenshotEnvironment environment() { return {settingsPath, bitmapPath, prompter, status}; }

  // Returns once the read begun by opening has ended, so tests start from a settled window. The
  // pointer is simply overwritten: an earlier window must be gone before a second call.
  ScreenWindow& open(int packedFirmwareDate = kDemoFirmware, QWidget* mainWindow = nullptr) {
    window = new ScreenWindow(*device, environment(), packedFirmwareDate, mainWindow);
    window->show();
    waitIdle();
    return *window;
  }

  // A window that has closed itself never counts as idle, so waiting on it fails after the full
  // time. The assertion leaves only this function; the calling test goes on.
  void waitIdle() { ASSERT_TRUE(QTest::qWaitFor([this] { return window && window->pendingReads() == 0; }, kWaitMs)); }

  template <typename T = QWidget>
  T* child(const char* name) {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    // EXPECT, because the ASSERT macros can be used only in functions that return void.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void click(const char* name) {
    QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
  }

  // The instrument's screen now, as the window must show it.
  ScreenGrid instrumentScreen() {
    // The device's line works on the same simulator, so its state is read under the lock. The
    // image is decoded straight from the instrument and bypasses the protocol, which makes it an
    // independent measure of what was transferred.
    auto lock = simulator->lock();
    ScreenGrid grid;
    grid.decode(simulator->screen().image());
    return grid;
  }

  // Members are initialised in this order and destroyed in reverse: the paths need the folder, and
  // the simulator and the device need the clock.
  TempDir dir;
  QString settingsPath = dir.file("Dalvo25.ini");
  QString bitmapPath = dir.file("Screenshot.bmp");
  ScriptedPrompter prompter;
  RecordingStatusSink status;
  VirtualClock clock{45000.5};
  std::shared_ptr<Tap> tap = std::make_shared<Tap>();
  std::shared_ptr<sim::Simulator> simulator;
  std::unique_ptr<ProtocolScreenDevice> device;
  // Becomes null when the window deletes itself on closing, which several tests wait for.
  QPointer<ScreenWindow> window;
};

}  // namespace

TEST_F(ScreenWindowTest, OpensWithOneReadAndShowsWritesAndCopiesTheScreen) {
  open();
  EXPECT_EQ(tap->commands(), QStringList{"screen"});
  EXPECT_TRUE(window->grid() == instrumentScreen());
  // Two blank grids would also be equal, so this shows that the check above compared real content.
  EXPECT_FALSE(window->grid() == ScreenGrid());
  EXPECT_EQ(status.lines(), QStringList{QString::fromUtf8("Образ экрана считан")});

  const QImage& picture = window->picture();
  EXPECT_EQ(picture.size(), QSize(132, 68));
  EXPECT_EQ(rgb32(QImage(bitmapPath, "BMP")), picture);
  EXPECT_EQ(rgb32(QGuiApplication::clipboard()->image()), picture);
  // Default colours: the frame in ink, the gap inside it in background.
  EXPECT_EQ(picture.pixel(0, 0), ColourNumberToArgb(DefaultInkColour));
  EXPECT_EQ(picture.pixel(1, 1), ColourNumberToArgb(DefaultBackgroundColour));

  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Экран прибора"));
  EXPECT_EQ(child<QPushButton>("BtnGetPicture")->text(), QString::fromUtf8("Считать образ экрана"));
  EXPECT_EQ(child<QCheckBox>("CheckBoxDouble")->text(), QString::fromUtf8("Двойной размер"));
  EXPECT_FALSE(child<QCheckBox>("CheckBoxDouble")->isChecked());
}

TEST_F(ScreenWindowTest, CaptionsFollowTheLanguageAtCreation) {
  setLangId(LangEnglish);
  open();
  EXPECT_EQ(window->windowTitle(), "Screenshot");
  EXPECT_EQ(child<QPushButton>("BtnGetPicture")->text(), "Consider the image of the screen");
  EXPECT_EQ(child<QPushButton>("BtnPenColor")->text(), "Ink color");
  EXPECT_EQ(child<QPushButton>("BtnBackgroundColor")->text(), "Background");
  EXPECT_EQ(child<QPushButton>("BtnClose")->text(), "Close");
  EXPECT_EQ(child<QCheckBox>("CheckBoxDouble")->text(), "Double size");
  EXPECT_EQ(status.lines(), QStringList{"Screenshot read"});
}

TEST_F(ScreenWindowTest, KeypadButtonsSendTheirCodesAndAReadFollowsEachKey) {
  open();
  struct Case {
    std::vector<const char*> buttons;
    QStringList sent;
    bool altAfter;
  };
  // All cases share one window, so Alt carries over and their order matters. Pressing it twice
  // releases it, and a key that is sent releases it too. Pwr sends nothing and leaves Alt as it
  // was, which is why the last case begins with Alt down and still ends with it up.
  const Case cases[] = {
      {{"SpeedButtonAlt", "SpeedButtonC"}, {"key 2", "screen"}, false},
      {{"SpeedButtonF"}, {"key 70", "screen"}, false},
      {{"SpeedButtonAlt", "SpeedButtonF"}, {"key 70", "screen"}, false},
      {{"SpeedButtonM", "SpeedButtonM"}, {"key 77", "screen", "key 77", "screen"}, false},
      {{"SpeedButtonAlt", "SpeedButtonAlt", "SpeedButtonD"}, {"key 68", "screen"}, false},
      {{"SpeedButtonPwr"}, {}, false},
      {{"SpeedButtonAlt", "SpeedButtonPwr"}, {}, true},
      {{"SpeedButtonRDn"}, {"key 5", "screen"}, false},  // Alt was still down
  };
  auto* alt = child<QToolButton>("SpeedButtonAlt");
  for (const Case& c : cases) {
    tap->clear();
    QStringList pressed;
    for (const char* b : c.buttons) {
      click(b);
      pressed << b;
    }
    // The wait comes after all the clicks of a case. With M clicked twice at once, the expected
    // order also shows that the second key does not overtake the read that follows the first.
    waitIdle();
    EXPECT_EQ(tap->commands(), c.sent) << pressed.join(' ').toStdString();
    EXPECT_EQ(alt->isChecked(), c.altAfter) << pressed.join(' ').toStdString();
  }
}

TEST_F(ScreenWindowTest, KeyPressChangesTheScreenShownWrittenAndCopied) {
  open();
  const ScreenGrid before = window->grid();
  click("SpeedButtonM");
  waitIdle();
  EXPECT_FALSE(window->grid() == before);
  EXPECT_TRUE(window->grid() == instrumentScreen());
  {
    auto lock = simulator->lock();
    // Shows that the key arrived at the instrument with the right meaning, not merely that
    // something on the screen changed.
    EXPECT_EQ(simulator->screen().page(), sim::ScreenPage::Menu);
  }
  EXPECT_EQ(rgb32(QImage(bitmapPath, "BMP")), window->picture());
  EXPECT_EQ(rgb32(QGuiApplication::clipboard()->image()), window->picture());
}

TEST_F(ScreenWindowTest, ReadAndCloseAreDisabledWhileARequestIsOut) {
  open();
  auto* read = child<QPushButton>("BtnGetPicture");
  auto* close = child<QPushButton>("BtnClose");
  EXPECT_TRUE(read->isEnabled());
  EXPECT_TRUE(close->isEnabled());
  const int screensBefore = simulator->served().screens;

  // A read that is still on its way: the instrument answers only after a second.
  {
    auto lock = simulator->lock();
    // With the power off no screen is served, so the read stays pending until it gives up, long
    // enough to look at the buttons. The block releases the lock first, since the simulator is
    // also used by the device's line.
    simulator->setPowered(false);
  }
  read->click();
  // No events are processed since the click, so the buttons must be disabled within the click
  // itself.
  EXPECT_FALSE(read->isEnabled());
  EXPECT_FALSE(close->isEnabled());
  EXPECT_TRUE(child<QPushButton>("BtnPenColor")->isEnabled());
  // Clicking the picture meanwhile asks for nothing more.
  QTest::mouseClick(child("DeviceScreenShotImage"), Qt::LeftButton);
  EXPECT_EQ(window->pendingReads(), 1);
  waitIdle();
  EXPECT_TRUE(read->isEnabled());
  EXPECT_TRUE(close->isEnabled());
  // The count is unchanged, so the buttons came back after a failed read and not after a late
  // answer.
  EXPECT_EQ(simulator->served().screens, screensBefore);
}

TEST_F(ScreenWindowTest, FailedReadKeepsThePictureAndAClickOnThePictureReadsAgain) {
  open();
  const ScreenGrid shown = window->grid();
  const QByteArray bitmap = readBytes(bitmapPath);
  // Drops the line of the opening read, so that any line found later belongs to the failed one.
  status.clear();
  {
    auto lock = simulator->lock();
    simulator->setPowered(false);
    // Moves the instrument to another page while it can't answer. Window and instrument now
    // differ, so the later read has something new to show.
    simulator->screen().press(sim::Key::Menu);
  }
  click("BtnGetPicture");
  waitIdle();
  EXPECT_TRUE(window->grid() == shown);
  EXPECT_EQ(readBytes(bitmapPath), bitmap);
  EXPECT_TRUE(status.lines().isEmpty()) << status.lines().join('|').toStdString();

  {
    auto lock = simulator->lock();
    simulator->setPowered(true);
  }
  QTest::mouseClick(child("DeviceScreenShotImage"), Qt::LeftButton);
  waitIdle();
  EXPECT_TRUE(window->grid() == instrumentScreen());
  EXPECT_FALSE(window->grid() == shown);
}

TEST_F(ScreenWindowTest, FirmwareDateAndDoubleSettingChooseTheLayout) {
  struct Case {
    int packed;
    const char* doubleSetting;
    bool doubleSize, keypad;
  };
  // The keypad appears from 6773 on, so the two values sit on either side of the limit. The last
  // case shows that "Y" counts as "Yes".
  const Case cases[] = {
      {6772, "No", false, false},
      {6773, "No", false, true},
      {6772, "Yes", true, false},
      {6773, "Y", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.packed << " " << c.doubleSetting);
    // Must be stored before the window is created, which is when the size is chosen.
    IniFile(settingsPath).writeString("Screenshot", "Double", c.doubleSetting);
    open(c.packed);
    // The expected places come from the layout function itself, so this checks that the window
    // applies the layout, not the figures in it.
    const ScreenLayout expected = ScreenLayoutFor(c.doubleSize, c.keypad);
    EXPECT_EQ(window->size(), expected.client);
    EXPECT_EQ(child("DeviceScreenShotImage")->geometry(), expected.picture);
    EXPECT_EQ(child("Bevel1")->geometry(), expected.picture);
    EXPECT_EQ(window->picture().size(), expected.picture.size());
    EXPECT_EQ(child("CheckBoxDouble")->pos(), expected.checkBox);
    EXPECT_EQ(child<QCheckBox>("CheckBoxDouble")->isChecked(), c.doubleSize);
    EXPECT_EQ(child("BtnGetPicture")->geometry(), expected.getPicture);
    EXPECT_EQ(child("BtnPenColor")->geometry(), expected.penColor);
    EXPECT_EQ(child("BtnBackgroundColor")->geometry(), expected.backgroundColor);
    EXPECT_EQ(child("BtnClose")->geometry(), expected.close);
    EXPECT_EQ(child("Panel1")->isVisible(), c.keypad);
    if (c.keypad) {
      EXPECT_EQ(child("Panel1")->geometry(), expected.keypadPanel);
      EXPECT_EQ(child("SpeedButtonRDn")->geometry(), KeypadButtonRect(expected.keypadPanel.size(), 11));
    }
    if (c.doubleSize) {
      // Each grid cell is a 2 x 2 block: the frame's outer two pixel rows, then background.
      const QImage& p = window->picture();
      EXPECT_EQ(p.pixel(1, 1), p.pixel(0, 0));
      EXPECT_NE(p.pixel(2, 2), p.pixel(1, 1));
    }
    // The next open() overwrites the pointer, so the window of this case has to go now.
    delete window.data();
  }
}

TEST_F(ScreenWindowTest, ColourChoiceRedrawsRewritesTheBitmapAndIsStored) {
  open();
  const QColor ink(200, 10, 30), background(250, 240, 100);
  struct Case {
    const char* button;
    const char* dialog;
    QColor colour;
    QPoint pixel;  // the frame is ink, the gap inside it background
    const char* key;
  };
  for (const Case& c : {Case{"BtnPenColor", "PenColorDialog", ink, {0, 0}, "PenColor"},
                        Case{"BtnBackgroundColor", "BackgroundColorDialog", background, {1, 1}, "BackgroundColor"}}) {
    click(c.button);
    // The click returns with the dialog still open, so the test can find it by name and operate
    // it.
    auto* dialog = window->findChild<QColorDialog*>(c.dialog);
    ASSERT_NE(dialog, nullptr) << c.dialog;
    EXPECT_TRUE(dialog->isVisible());
    dialog->setCurrentColor(c.colour);
    dialog->accept();
    EXPECT_EQ(QColor(window->picture().pixel(c.pixel)), c.colour) << c.key;
    EXPECT_EQ(QColor(QImage(bitmapPath, "BMP").pixel(c.pixel)), c.colour) << c.key;
    EXPECT_EQ(QColor(QGuiApplication::clipboard()->image().pixel(c.pixel)), c.colour) << c.key;
    // The file holds a colour number and not the ARGB value, hence the conversion. A missing key
    // would read as -1.
    EXPECT_EQ(IniFile(settingsPath).readInteger("Screenshot", c.key, -1), int(ArgbToColourNumber(c.colour.rgb())));
  }
  // A cancelled dialog changes nothing.
  const QImage before = window->picture();
  click("BtnPenColor");
  auto* dialog = window->findChild<QColorDialog*>("PenColorDialog");
  // Choosing a colour before rejecting shows that the dialog's current colour alone reaches
  // neither the picture nor the file.
  dialog->setCurrentColor(Qt::green);
  dialog->reject();
  EXPECT_EQ(window->picture(), before);
  EXPECT_EQ(IniFile(settingsPath).readInteger("Screenshot", "PenColor", -1), int(ArgbToColourNumber(ink.rgb())));

  // The next window starts with the stored colours.
  delete window.data();
  open();
  // The ink was chosen before the background, so this also shows that storing the second colour
  // left the first in place.
  EXPECT_EQ(QColor(window->picture().pixel(0, 0)), ink);
  EXPECT_EQ(QColor(window->picture().pixel(1, 1)), background);
}

TEST_F(ScreenWindowTest, UnreadableStoredColoursGiveBlueInkOnWhite) {
  IniFile settings(settingsPath);
  settings.writeString("Screenshot", "PenColor", "dark");
  settings.writeString("Screenshot", "BackgroundColor", "light");
  open();
  // Words in place of numbers must not stop the window from opening; the fallback is given here as
  // plain colours, not through the default constants.
  EXPECT_EQ(QColor(window->picture().pixel(0, 0)), QColor(Qt::blue));
  EXPECT_EQ(QColor(window->picture().pixel(1, 1)), QColor(Qt::white));
}

TEST_F(ScreenWindowTest, DoubleSizeIsStoredAndTheUserAskedToReopen) {
  open();
  // Gives the window a known place, so that the position stored on closing can be recognised
  // below.
  window->move(40, 50);
  click("CheckBoxDouble");
  IniFile settings(settingsPath);
  EXPECT_EQ(settings.readString("Screenshot", "Double"), "Yes");
  EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8("Переоткройте окно скриншота")});
  EXPECT_EQ(prompter.prompts().front().icon, PromptIcon::None);
  // After the message the window closes and deletes itself, which takes a running event loop. Its
  // position is in the file by then, and open() can be called again.
  ASSERT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }, kWaitMs));
  EXPECT_EQ(settings.readInteger("Screenshot", "Left", -1), 40);
  EXPECT_EQ(settings.readInteger("Screenshot", "Top", -1), 50);

  open();
  EXPECT_TRUE(child<QCheckBox>("CheckBoxDouble")->isChecked());
  // Twice the 132 x 68 of the single size in both directions.
  EXPECT_EQ(window->picture().size(), QSize(264, 136));
  click("CheckBoxDouble");
  EXPECT_EQ(settings.readString("Screenshot", "Double"), "No");
}

TEST_F(ScreenWindowTest, PlacedCentredOnTheMainWindowOrWhereStoredAndKeptOnTheScreen) {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 80, 700, 500);
  mainWindow.show();
  const QRect owner = mainWindow.frameGeometry();
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const ScreenLayout l = ScreenLayoutFor(false, true);
  IniFile settings(settingsPath);

  open(kDemoFirmware, &mainWindow);
  // Half the difference of the outer sizes, counted from the owner's corner. Frames are included
  // on both sides, so the layout's window size is used and not its client size.
  EXPECT_EQ(window->pos(), QPoint((owner.width() - l.window.width()) / 2 + owner.left(),
                                  (owner.height() - l.window.height()) / 2 + owner.top()));
  EXPECT_EQ(window->parentWidget(), &mainWindow);
  // The main window owns it as a child, yet it stays a separate top-level window.
  EXPECT_TRUE(window->isWindow());
  click("BtnClose");
  ASSERT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }, kWaitMs));

  struct Case {
    const char *left, *top;
    QPoint expected;
  };
  // Negative positions are raised to 0. Too large ones are cut so that the whole window fits, with
  // another 25 px kept free at the bottom.
  const Case cases[] = {
      {"30", "40", {30, 40}},
      {"-5", "-7", {0, 0}},
      {"99999", "99999", {screen.width() - l.window.width(), screen.height() - l.window.height() - 25}},
  };
  for (const Case& c : cases) {
    settings.writeString("Screenshot", "Left", c.left);
    settings.writeString("Screenshot", "Top", c.top);
    // Not through open(), because the position is to be checked before the window is shown.
    window = new ScreenWindow(*device, environment(), kDemoFirmware, &mainWindow);
    EXPECT_EQ(window->pos(), c.expected) << c.left;
    waitIdle();
    delete window.data();
  }

  // Activation pulls a window back that was moved off the screen.
  open(kDemoFirmware, &mainWindow);
  window->move(-50, screen.height() - 20);
  QEvent activate(QEvent::WindowActivate);
  // Sent by hand, so the test does not depend on the platform really activating the window.
  QCoreApplication::sendEvent(window, &activate);
  EXPECT_EQ(window->pos().x(), 0);
  // QRect's bottom is the last row inside, hence the minus one. Here the window may touch the
  // screen's edge; the 25 px apply only to the placement on opening.
  EXPECT_EQ(window->frameGeometry().bottom(), screen.height() - 1);
}

TEST_F(ScreenWindowTest, CommandOpensAWindowPerUseOnlyWhenThePortOpens) {
  QWidget mainWindow;
  ScreenshotLauncher launcher(*device, environment(), &mainWindow);
  QueuedSpy opened(&launcher, &ScreenshotLauncher::windowOpened);
  // The second command is given before the first has its answer, and each must still lead to a
  // window of its own.
  launcher.openWindow();
  launcher.openWindow();
  ASSERT_TRUE(opened.waitForCount(2, kWaitMs));
  auto* first = opened.at(0).at(0).value<ScreenWindow*>();
  auto* second = opened.at(1).at(0).value<ScreenWindow*>();
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->layout().keypad);  // the version was read on the way
  EXPECT_EQ(tap->commands().first(), "version");
  // Both windows refer to the device, which connectTo() below replaces, so they have to be deleted
  // before it.
  delete first;
  delete second;

  // Old firmware: no keypad.
  connectTo("wrap");
  ScreenshotLauncher wrapLauncher(*device, environment(), &mainWindow);
  QueuedSpy wrapOpened(&wrapLauncher, &ScreenshotLauncher::windowOpened);
  wrapLauncher.openWindow();
  ASSERT_TRUE(wrapOpened.waitForCount(1, kWaitMs));
  auto* old = wrapOpened.at(0).at(0).value<ScreenWindow*>();
  EXPECT_FALSE(old->layout().keypad);
  EXPECT_FALSE(old->findChild<QWidget*>("Panel1")->isVisible());
  delete old;

  // A port that cannot be opened: no window.
  ProtocolScreenDevice missing("sim:no-such-scenario", clock);
  ScreenshotLauncher missingLauncher(missing, environment(), &mainWindow);
  QueuedSpy missingOpened(&missingLauncher, &ScreenshotLauncher::windowOpened);
  // The signal comes for a failed opening too, which gives the test a definite end to wait for
  // instead of a guessed delay.
  QueuedSpy ready(&missing, &ScreenDevice::portReady);
  missingLauncher.openWindow();
  ASSERT_TRUE(ready.waitForCount(1, kWaitMs));
  // Lets the launcher handle whatever is still queued. Without it the count of 0 could merely mean
  // that nothing had been processed yet.
  QCoreApplication::processEvents();
  EXPECT_EQ(missingOpened.count(), 0);
  EXPECT_TRUE(mainWindow.findChildren<ScreenWindow*>().isEmpty());
}

TEST_F(ScreenWindowTest, WorksThroughTheDeviceSession) {
  ProgramPaths paths(dir.path());
  // The session takes its port from this file, so the setting must be there before the session is
  // made.
  IniFile(paths.settingsFile()).writeString("Config", "COMPortDevice", "sim:demo");
  DeviceThread worker(std::make_unique<DeviceSession>(paths, prompter, clock, SerialLineMaker{}, [] {
    return QList<SystemPort>{};
  }));
  // The version is read by the session's link check before the command is given.
  ASSERT_TRUE(QTest::qWaitFor([&] { return worker.session()->packedFirmwareDate() != 0; }, kWaitMs));
  SessionScreenDevice sessionDevice(*worker.session());
  QWidget mainWindow;
  ScreenshotLauncher launcher(sessionDevice, environment(), &mainWindow);
  QueuedSpy opened(&launcher, &ScreenshotLauncher::windowOpened);
  launcher.openWindow();
  ASSERT_TRUE(opened.waitForCount(1, kWaitMs));
  // Put into the fixture's pointer so that click(), child() and waitIdle() work on the launched
  // window.
  window = opened.at(0).at(0).value<ScreenWindow*>();
  EXPECT_TRUE(window->layout().keypad);
  waitIdle();
  EXPECT_FALSE(window->grid() == ScreenGrid());

  click("SpeedButtonM");
  waitIdle();
  // The session runs a simulator of its own, so the fixture's can't tell what the window should
  // show. The menu expected is taken from a second "demo" instrument whose clock starts at the
  // same value and which gets the same key.
  ScreenGrid menu;
  VirtualClock own{45000.5};
  auto instrument = sim::makeScenario("demo", own);
  sim::InstrumentScreen screen(*instrument);
  screen.press(sim::Key::Menu);
  menu.decode(screen.image());
  EXPECT_TRUE(window->grid() == menu);
  // The session device and the main window are locals and are gone before TearDown runs, so the
  // window has to be deleted here.
  delete window.data();
}
