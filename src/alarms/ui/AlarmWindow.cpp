// The alarm window: a counter and a button at the top, the list of lines below.
#include "alarms/ui/AlarmWindow.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "alarms/AlarmLines.h"
#include "alarms/AlarmWindowPlacement.h"

namespace dalvo {

namespace {

// Shows alarm lines in a top-level window that grows sideways with its text. A new line is first
// measured in a hidden label, then the window is widened, and only then is the line appended and
// counted. Resizes of a visible window end in applyLayoutRule, which caps the width at the screen
// and places the list and the button. The window deletes itself on close, so whoever keeps a
// pointer to it needs a guarded one.
constexpr MessagePair kButton{"Ознакомлен", "OK"};
constexpr MessagePair kCounter{"Сообщений: ", "Messages: "};
constexpr int kListTop = 48;
constexpr int kListMargin = 8;

// Goes up by one for each window built and is not lowered on close, so a number is not used twice
// in a run.
int g_windowCount = 0;

// Without a screen this gives the widget's own width, so the cap in applyLayoutRule then does
// nothing.
int screenWidth(const QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().width() : w->width();
}

}  // namespace

int AlarmWindow::windowCount() { return g_windowCount; }

AlarmWindow::AlarmWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      button_(new QPushButton(kButton.text(), this)),
      list_(new QPlainTextEdit(this)),
      measure_(new QLabel(this)),
      counter_(new QLabel(this)),
      windowNo_(++g_windowCount) {
  setObjectName(QStringLiteral("frmAlarm"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kAlarmWindowCaption.text());
  button_->setObjectName(QStringLiteral("Button1"));
  list_->setObjectName(QStringLiteral("RichEdit1"));
  measure_->setObjectName(QStringLiteral("Label1"));
  counter_->setObjectName(QStringLiteral("LabelMesCnt"));

  list_->setReadOnly(true);
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setFont(font());
  measure_->hide();
  counter_->setText(kCounter.text() + QLatin1Char('0'));
  counter_->move(kListMargin, 6);
  connect(button_, &QPushButton::clicked, this, &QWidget::close);

  // Key presses go to the widget with the focus, so the list and the button are watched too;
  // otherwise the list would take Home and End for itself.
  installEventFilter(this);
  button_->installEventFilter(this);
  list_->installEventFilter(this);
  setMinimumSize(kMinimumSize);
  resize(kInitialSize);
  applyLayoutRule();
}

AlarmWindow::~AlarmWindow() = default;

// Splitting an empty text would give one empty string, hence the check. A line with a line break
// inside counts once in messageCount() but comes back here as two.
QStringList AlarmWindow::lines() const {
  const QString text = list_->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void AlarmWindow::addLine(const QString& line) {
  measure_->setText(line);
  measure_->adjustSize();
  widenFor(measure_->width());
  list_->appendPlainText(line);
  ++messageCount_;
  counter_->setText(kCounter.text() + QString::number(messageCount_));
  counter_->adjustSize();
}

void AlarmWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setWindowTitle(kAlarmWindowCaption.text());
    button_->setText(kButton.text());
    counter_->setText(kCounter.text() + QString::number(messageCount_));
    counter_->adjustSize();
  }
  QWidget::changeEvent(event);
}

void AlarmWindow::widenFor(int textWidth) {
  const int width = AlarmClientWidthFor(textWidth, list_->width(), this->width(), screenWidth(this));
  if (width != this->width()) resize(width, height());
  raise();
}

void AlarmWindow::placeBeside(const QWidget* mainWindow) {
  const QScreen* screen = mainWindow->screen() ? mainWindow->screen() : QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
  move(AlarmWindowPosition(mainWindow->frameGeometry(), mainWindow->isMaximized(), frameGeometry().size(), screenSize));
}

// At the initial 400 x 299 the list gets x 8, y 48, width 400 - 16 = 384 and height 299 - 48 - 8 =
// 243.
void AlarmWindow::applyLayoutRule() {
  const int maxWidth = screenWidth(this);
  if (width() > maxWidth) {
    resize(maxWidth, height());
    return;  // the resize comes back here
  }
  list_->setGeometry(kListMargin, kListTop, width() - 2 * kListMargin, height() - kListTop - kListMargin);
  button_->adjustSize();
  button_->move((width() - button_->width()) / 2, 10);
}

void AlarmWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayoutRule();
}

void AlarmWindow::closeEvent(QCloseEvent* event) {
  emit closed(windowNo_);
  QWidget::closeEvent(event);
}

bool AlarmWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Home || key == Qt::Key_End) && scrollTable_) {
      scrollTable_(key == Qt::Key_End);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The returned function may outlive the view: the guarded pointer turns null when the view is
// destroyed, and the call then does nothing.
std::function<void(bool)> VerticalScroller(QAbstractScrollArea* view) {
  QPointer<QAbstractScrollArea> guarded(view);
  return [guarded](bool toEnd) {
    if (!guarded) return;
    QScrollBar* bar = guarded->verticalScrollBar();
    bar->setValue(toEnd ? bar->maximum() : bar->minimum());
  };
}

}  // namespace dalvo
