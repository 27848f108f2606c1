// The screen window: layout, reads and key presses through the screen device, colours,
// the bitmap file and the clipboard.
#include "app/screen/ScreenWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <utility>
#include <vector>

#include "app/screen/KeypadIcons.h"
#include "device/screen/ScreenPicture.h"
#include "app/screen/ScreenPictureView.h"
#include "desktop/DialogPlacement.h"
#include "desktop/HelpPages.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace dalvo {

namespace {
// Shows the instrument's display and sends reads and key presses to a shared screen device. Each
// request raises pending_ and locks the read and close buttons; the device answers through
// screenRead, and onScreenRead() decodes the image into grid_ and calls redraw(). redraw() builds
// the picture from the grid, the colours and the size, then shows it, saves it and copies it to
// the clipboard, so a colour change needs no new read. The size is fixed in layout_ at
// construction, so changing it means storing the setting and closing the window.
constexpr MessagePair kCaption{"Экран прибора", "Screenshot"};
constexpr MessagePair kDouble{"Двойной размер", "Double size"};
constexpr MessagePair kGetPicture{"Считать образ экрана", "Consider the image of the screen"};
constexpr MessagePair kPenColor{"Цвет чернил", "Ink color"};
constexpr MessagePair kBackgroundColor{"Цвет фона", "Background"};
constexpr MessagePair kClose{"Закрыть", "Close"};
constexpr MessagePair kScreenshotRead{"Образ экрана считан", "Screenshot read"};
constexpr MessagePair kReopen{"Переоткройте окно скриншота", "Reopen, please, screenshot window"};
constexpr MessagePair kCantWrite{"Не удается записать файл ", "Can't write file "};

constexpr qreal kSmallestCaptionPoints = 6.0;

// The controls keep their fixed places whatever the system font: when a caption is wider than
// its control, all captions are set in the smaller font that lets every one fit.
void fitCaptions(const std::vector<std::pair<QAbstractButton*, int>>& captions) {
  // The first caption's font is the starting point for all, so the list must not be empty.
  // QFontInfo supplies a point size even when the font was set in pixels.
  QFont font = captions.front().first->font();
  qreal points = QFontInfo(font).pointSizeF();
  auto tooWide = [&] {
    const QFontMetrics metrics(font);
    for (const auto& [button, available] : captions)
      if (metrics.horizontalAdvance(button->text()) > available) return true;
    return false;
  };
  // Goes down in half points, for example 9, 8.5, 8, and stops at the smallest size even if a
  // caption is still too wide.
  while (points > kSmallestCaptionPoints && tooWide()) {
    points -= 0.5;
    font.setPointSizeF(points);
  }
  for (const auto& caption : captions) caption.first->setFont(font);
}
}  // namespace

ScreenWindow::ScreenWindow(ScreenDevice& device, const ScreenshotEnvironment& environment, int packedFirmwareDate,
                               QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      device_(&device),
      settings_(std::make_unique<IniFile>(environment.settingsFile)),
      bitmapFile_(environment.bitmapFile),
      prompter_(environment.prompter),
      status_(environment.status) {
  setObjectName(QStringLiteral("frmScreenshot"));
  setProperty("helpContext", help::kScreen);
  setAttribute(Qt::WA_DeleteOnClose);
  const bool doubleSize = ReadDoubleSize(*settings_);
  // Needed before placeWindow(), applyLayout() and redraw(), which all read it.
  layout_ = ScreenLayoutFor(doubleSize, FirmwareHasKeypad(packedFirmwareDate));
  buildControls();
  // Must come before applyLayout(), which measures the caption texts to choose the font.
  setCaptions();
  placeWindow(mainWindow);
  CheckBoxDouble->setChecked(doubleSize);
  applyLayout();
  colours_ = ReadScreenColours(*settings_);
  // Draws the grid as it stands before any read, so the bitmap file and the clipboard are written
  // already on opening.
  redraw();

  // Only the user's clicks act on the check box, not the state set above.
  connect(CheckBoxDouble, &QCheckBox::clicked, this, &ScreenWindow::switchDoubleSize);
  // Connected before the first request, so that its answer can't be missed.
  connect(&device, &ScreenDevice::screenRead, this, &ScreenWindow::onScreenRead);
  readScreen();
}

// Defined here, where IniFile is a complete type, as the unique_ptr needs to delete it.
ScreenWindow::~ScreenWindow() = default;

void ScreenWindow::buildControls() {
  // Created before the picture, which gets the same rectangle: later siblings lie on top, so the
  // picture stays visible and receives the clicks.
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  DeviceScreenShotImage = new ScreenPictureView(this);
  DeviceScreenShotImage->setObjectName(QStringLiteral("DeviceScreenShotImage"));
  DeviceScreenShotImage->setCursor(Qt::PointingHandCursor);
  connect(DeviceScreenShotImage, &ScreenPictureView::clicked, this, [this] {
    // A click on the picture obeys the same lock as the button, so it starts no read while one is
    // pending.
    if (BtnGetPicture->isEnabled()) readScreen();
  });

  CheckBoxDouble = new QCheckBox(this);
  CheckBoxDouble->setObjectName(QStringLiteral("CheckBoxDouble"));

  auto button = [this](const char* name, void (ScreenWindow::*slot)()) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  BtnGetPicture = button("BtnGetPicture", &ScreenWindow::readScreen);
  BtnPenColor = button("BtnPenColor", &ScreenWindow::choosePenColour);
  BtnBackgroundColor = button("BtnBackgroundColor", &ScreenWindow::chooseBackgroundColour);
  BtnClose = button("BtnClose", &ScreenWindow::closeWindow);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  buildKeypad();
}

void ScreenWindow::buildKeypad() {
  const QColor ink = palette().color(QPalette::ButtonText);
  // The keys are built for every firmware; applyLayout() hides the whole panel when the layout has
  // no keypad. The object names set here are what it later finds the buttons by.
  for (const ScreenKeyInfo& info : ScreenKeys) {
    auto* b = new QToolButton(Panel1);
    b->setObjectName(QString::fromLatin1(info.objectName));
    b->setIcon(KeypadIcon(info.key, ink));
    b->setIconSize(QSize(KeypadIconSize, KeypadIconSize));
    b->setToolTip(KeypadToolTip(info.key));
    b->setFocusPolicy(Qt::NoFocus);
    if (info.key == ScreenKey::Alt) {
      b->setCheckable(true);
      SpeedButtonAlt = b;
    }
    // The key is captured by value because the lambda outlives the loop.
    connect(b, &QToolButton::clicked, this, [this, key = info.key] { pressKey(key); });
  }
}

void ScreenWindow::setCaptions() {
  setWindowTitle(kCaption.text());
  CheckBoxDouble->setText(kDouble.text());
  BtnGetPicture->setText(kGetPicture.text());
  BtnPenColor->setText(kPenColor.text());
  BtnBackgroundColor->setText(kBackgroundColor.text());
  BtnClose->setText(kClose.text());
}

void ScreenWindow::applyLayout() {
  setFixedSize(layout_.client);
  Bevel1->setGeometry(layout_.picture);
  DeviceScreenShotImage->setGeometry(layout_.picture);
  CheckBoxDouble->move(layout_.checkBox);
  BtnGetPicture->setGeometry(layout_.getPicture);
  BtnPenColor->setGeometry(layout_.penColor);
  BtnBackgroundColor->setGeometry(layout_.backgroundColor);
  BtnClose->setGeometry(layout_.close);
  std::vector<std::pair<QAbstractButton*, int>> captions;
  for (QPushButton* b : {BtnGetPicture, BtnPenColor, BtnBackgroundColor, BtnClose})
    captions.emplace_back(b, b->width() - 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b));
  const int checkMark = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, CheckBoxDouble) +
                        style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, CheckBoxDouble);
  // Leaves the same margin on the right as the picture has on the left: with width 300, the box at
  // 10, a check mark of 20 and the picture at 8, the caption gets 262 pixels.
  captions.emplace_back(CheckBoxDouble, width() - layout_.checkBox.x() - checkMark - layout_.picture.x());
  fitCaptions(captions);
  // Only now is the final font set, so the box takes its size from the text as it will be drawn.
  CheckBoxDouble->adjustSize();
  Panel1->setVisible(layout_.keypad);
  if (!layout_.keypad) return;
  Panel1->setGeometry(layout_.keypadPanel);
  for (std::size_t i = 0; i < ScreenKeys.size(); ++i) {
    auto* b = Panel1->findChild<QToolButton*>(QString::fromLatin1(ScreenKeys[i].objectName));
    b->setGeometry(KeypadButtonRect(layout_.keypadPanel.size(), int(i)));
  }
}

void ScreenWindow::placeWindow(QWidget* mainWindow) {
  // Without a main window the primary screen serves as owner; without a screen the window's own
  // size stands in for the screen size.
  const QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : layout_.window;
  const QRect owner = mainWindow ? mainWindow->frameGeometry() : QRect(QPoint(0, 0), screenSize);
  move(DialogPosition(*settings_, ScreenSettingsSection, layout_.window, screenSize, owner));
}

// A window dragged partly off the screen comes back when it is activated.
void ScreenWindow::keepOnScreen() {
  const QScreen* s = screen();
  if (!s) return;
  const QRect area = s->geometry();
  const QRect frame = frameGeometry();
  QPoint at = frame.topLeft();
  if (at.x() < area.left()) at.setX(area.left());
  else if (frame.right() > area.right()) at.setX(area.right() - frame.width() + 1);
  if (at.y() < area.top()) at.setY(area.top());
  else if (frame.bottom() > area.bottom()) at.setY(area.bottom() - frame.height() + 1);
  if (at != frame.topLeft()) move(at);
}

bool ScreenWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) keepOnScreen();
  return QWidget::event(event);
}

void ScreenWindow::redraw() {
  picture_ = ScreenPicture(grid_, layout_.doubleSize, colours_);
  DeviceScreenShotImage->setPicture(picture_);
  // A failed write is only reported; the picture still reaches the window and the clipboard.
  if (!WriteScreenPicture(picture_, bitmapFile_, "BMP")) status_.showStatus(kCantWrite.text() + bitmapFile_);
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture_);
}

void ScreenWindow::requestSent() {
  ++pending_;
  BtnGetPicture->setEnabled(false);
  BtnClose->setEnabled(false);
}

void ScreenWindow::readScreen() {
  if (!device_) return;
  // Counted before the request goes out, so an answer arriving during the call already finds
  // pending_ raised.
  requestSent();
  device_->requestScreen();
}

void ScreenWindow::pressKey(ScreenKey key) {
  const std::optional<int> code = keypad_.press(key);
  // A click toggles the checkable Alt button by itself, and other keys may change the state too,
  // so the button is set from keypad_ after each press.
  SpeedButtonAlt->setChecked(keypad_.altDown());
  // A press that yields no code sends nothing and leaves pending_ alone.
  if (!code || !device_) return;
  requestSent();
  device_->requestKey(*code);
}

// Every request ends with one screen read; results of other windows' requests are not ours.
void ScreenWindow::onScreenRead(bool ok, const QByteArray& image) {
  if (pending_ == 0) return;
  // Failed reads count down too, or the buttons would stay locked. After two quick key presses
  // pending_ is 2, and only the second answer unlocks them.
  --pending_;
  // A failed read is not decoded, and the picture shown before stays.
  const bool shown = ok && grid_.decode(image);
  if (shown) redraw();
  if (pending_ == 0) {
    BtnGetPicture->setEnabled(true);
    BtnClose->setEnabled(true);
    if (isVisible()) BtnGetPicture->setFocus();
  }
  if (shown) status_.showStatus(kScreenshotRead.text());
}

// Creates each dialog on first use and finds it again by name afterwards. The connection is made
// only at creation; repeating it on each opening would redraw and store the colour several times
// per choice.
QColorDialog* ScreenWindow::colourDialog(const char* name, const QString& title, quint32 ScreenColours::*which) {
  auto* dialog = findChild<QColorDialog*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  if (!dialog) {
    dialog = new QColorDialog(this);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    connect(dialog, &QColorDialog::colorSelected, this, [this, which](const QColor& colour) {
      colours_.*which = ArgbToColourNumber(colour.rgb());
      redraw();
      if (which == &ScreenColours::ink) WriteInkColour(*settings_, colours_.ink);
      else WriteBackgroundColour(*settings_, colours_.background);
    });
  }
  dialog->setWindowTitle(title);
  // Set at each opening, so a colour tried and then cancelled doesn't come back as the starting
  // one.
  dialog->setCurrentColor(QColor::fromRgb(ColourNumberToArgb(colours_.*which)));
  return dialog;
}

void ScreenWindow::choosePenColour() {
  // open() returns at once; the choice arrives later through colorSelected, which is not emitted
  // on cancel.
  colourDialog("PenColorDialog", kPenColor.text(), &ScreenColours::ink)->open();
}

void ScreenWindow::chooseBackgroundColour() {
  colourDialog("BackgroundColorDialog", kBackgroundColor.text(), &ScreenColours::background)->open();
}

void ScreenWindow::switchDoubleSize() {
  // Stored before closing, because the constructor of the next window reads it to choose the
  // layout.
  WriteDoubleSize(*settings_, CheckBoxDouble->isChecked());
  prompter_.ask(kReopen.text(), PromptIcon::None, PromptButtons::Ok);
  close();
}

// Gives the button helper a slot returning void, since QWidget::close() returns bool.
void ScreenWindow::closeWindow() { close(); }

void ScreenWindow::closeEvent(QCloseEvent* event) {
  // Done here so that every way of closing stores the place, including the title bar and
  // switchDoubleSize(). pos() includes the frame, matching the move() in placeWindow().
  StoreDialogPosition(*settings_, ScreenSettingsSection, pos());
  BtnGetPicture->setEnabled(false);
  BtnPenColor->setEnabled(false);
  BtnBackgroundColor->setEnabled(false);
  event->accept();
}

}  // namespace dalvo
