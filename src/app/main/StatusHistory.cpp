// The status message history window.
#include "app/main/StatusHistory.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "desktop/SettingsKeys.h"
#include "model/Language.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

const MessagePair kCaption{"История сообщений в статус-строке", "History of posts in the status bar"};

// Without a primary screen 1024 by 768 is assumed, so the size limits below still have something
// to work with.
QSize screenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

// A stored size: not a whole number gives half the screen, more than the screen the screen.
int storedSize(const IniFile& settings, const char* key, const char* defaultText, int screen) {
  // On a screen 1920 wide, "500" gives 500, "3000" gives 1920 and "abc" gives 960.
  int value = 0;
  if (!parseIntStrict(settings.readString(keys::kStatusWindow, key, QString::fromLatin1(defaultText)), value))
    value = screen / 2;
  return std::min(value, screen);
}

}  // namespace

QString HistoryLine(const QTime& time, const QString& text) {
  return time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(": ") + text;
}

// For a top-level window pos() is the corner of the frame, so the rectangle includes title bar and
// borders. Docking compares both windows in these terms.
QRect OuterRect(const QWidget* window) { return QRect(window->pos(), window->frameGeometry().size()); }

StatusHistory::StatusHistory(const IniFile& settings, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window), main_(mainWindow), memo_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("frmStatus"));
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setReadOnly(true);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo_);
  applyCaption();
  const QSize screen = screenSize();
  // The stored size is without the frame, matching what saveSize() writes, so the window does not
  // grow from run to run.
  resize(storedSize(settings, keys::kWidth, "500", screen.width()),
         storedSize(settings, keys::kHeight, "400", screen.height()));
  timer_.setObjectName(QStringLiteral("TimerSaveFormParam"));
  timer_.setInterval(kSnapDelayMs);
  connect(&timer_, &QTimer::timeout, this, &StatusHistory::snapTick);
  timer_.start();
}

void StatusHistory::applyCaption() { setWindowTitle(kCaption.text()); }

void StatusHistory::addLine(const QString& text, const QTime& time) { memo_->appendPlainText(HistoryLine(time, text)); }

QStringList StatusHistory::lines() const {
  QStringList out = memo_->toPlainText().split(QLatin1Char('\n'));
  // Splitting an empty text gives one empty string, which would look like a line.
  if (memo_->document()->isEmpty()) out.clear();
  return out;
}

QRect StatusHistory::outerRect() const { return OuterRect(this); }

void StatusHistory::setOuterRect(const QRect& rect) {
  // Makes moveEvent() ignore the moves made here, which would otherwise count as the user's and
  // change the docking.
  placing_ = true;
  // rect includes the frame but resize() does not. With a frame adding 16 by 39, an outer size of
  // 600 by 500 becomes resize(584, 461).
  const QSize frameExtra = frameGeometry().size() - size();
  move(rect.topLeft());
  resize(rect.size() - frameExtra);
  placing_ = false;
}

void StatusHistory::toggle() {
  if (isVisible()) {
    hide();
    return;
  }
  // Shown first: the frame's size is known only for a window on the screen.
  placing_ = true;
  show();
  placing_ = false;
  if (main_) {
    const QScreen* screen = main_->screen();
    const int screenHeight = screen ? screen->geometry().height() : screenSize().height();
    setOuterRect(TogglePlacement(outerRect(), OuterRect(main_), screenHeight));
  }
}

void StatusHistory::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!placing_ && isVisible()) moved();
}

void StatusHistory::moved() {
  // Restarting the timer at each move puts the snap off until the window has rested for
  // kSnapDelayMs.
  timer_.start(kSnapDelayMs);
  if (main_) docking_ = CheckDocking(outerRect(), OuterRect(main_));
}

void StatusHistory::mainWindowMoved(const QPoint& offset) {
  timer_.start(kSnapDelayMs);
  // A docked history travels by the same offset and keeps its side; an undocked one stays put and
  // is only checked for having come close.
  if (docking_.side != DockSide::None) {
    setOuterRect(outerRect().translated(offset));
    return;
  }
  if (main_) docking_ = CheckDocking(outerRect(), OuterRect(main_));
}

void StatusHistory::snapTick() {
  if (docking_.side == DockSide::None || !main_) return;
  // The timer repeats, so it is stopped once the snap is due; the next move of either window
  // starts it again.
  timer_.stop();
  setOuterRect(SnapToMain(outerRect(), OuterRect(main_), docking_));
}

void StatusHistory::saveSize(IniFile& settings) const {
  settings.writeString(keys::kStatusWindow, keys::kWidth, QString::number(width()));
  settings.writeString(keys::kStatusWindow, keys::kHeight, QString::number(height()));
}

}  // namespace dalvo
