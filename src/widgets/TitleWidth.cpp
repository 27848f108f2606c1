// The title width keeper: an event filter on the window that refits on title, layout and show.
#include "widgets/TitleWidth.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace dalvo {

namespace {

// A title-bar button on current desktops is about one and a half title bars wide (46 × 30 px at
// 96 dpi on Windows 10 and 11); the icon and the text's margins take about a title bar each.
constexpr int kButtonWidthPercentOfBar = 150;

int titleBarButtons(Qt::WindowFlags flags) {
  const int asked = int(flags.testFlag(Qt::WindowCloseButtonHint)) + int(flags.testFlag(Qt::WindowMaximizeButtonHint)) +
                    int(flags.testFlag(Qt::WindowMinimizeButtonHint)) +
                    int(flags.testFlag(Qt::WindowContextHelpButtonHint));
  // Room for two at least: many X11 window managers choose the buttons themselves (openbox keeps
  // minimise and maximise on every window), so a close button alone may not be all there is.
  return std::max(2, asked);
}

class TitleWidthKeeper final : public QObject {
 public:
  explicit TitleWidthKeeper(QWidget& window)
      : QObject(&window),
        window_(window),
        fixedWidth_(window.minimumWidth() == window.maximumWidth()),
        ownWidth_(fixedWidth_ ? window.maximumWidth() : window.minimumWidth()) {
    window.installEventFilter(this);
    fit();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && !fitting_) {
      const QEvent::Type type = event->type();
      if (type == QEvent::WindowTitleChange || type == QEvent::LayoutRequest || type == QEvent::Show) fit();
    }
    return false;
  }

 private:
  void fit() {
    fitting_ = true;
    const int needed = TitleBarWidth(window_);
    QLayout* layout = window_.layout();
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) widenMargins(*layout, needed);
    else if (fixedWidth_) window_.setFixedWidth(std::max(ownWidth_, needed));
    else window_.setMinimumWidth(std::max(ownWidth_, needed));
    fitting_ = false;
  }

  // The layout sizes the window to its content: the room missing goes half to either side.
  void widenMargins(QLayout& layout, int needed) {
    const int content = layout.totalSizeHint().width() - addedLeft_ - addedRight_;
    const int missing = std::max(0, needed - content);
    const int left = missing / 2, right = missing - missing / 2;
    if (left == addedLeft_ && right == addedRight_) return;
    const QMargins m = layout.contentsMargins();
    layout.setContentsMargins(m.left() - addedLeft_ + left, m.top(), m.right() - addedRight_ + right, m.bottom());
    addedLeft_ = left;
    addedRight_ = right;
  }

  QWidget& window_;
  const bool fixedWidth_;
  const int ownWidth_;  // the window's own minimum (or fixed) width before any widening
  int addedLeft_ = 0, addedRight_ = 0;
  bool fitting_ = false;
};

}  // namespace

int TitleBarWidth(const QWidget& window) {
  // Window managers commonly draw titles bold; the bold face is the wider case.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int bar = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), metrics.height() + 10);
  const int buttons = titleBarButtons(window.windowFlags()) * bar * kButtonWidthPercentOfBar / 100;
  return metrics.horizontalAdvance(window.windowTitle()) + 2 * bar + buttons;
}

void KeepTitleInView(QWidget& window) { new TitleWidthKeeper(window); }

}  // namespace dalvo
