// Layout and painting of the status bar panels.
#include "app/main/StatusPanels.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <algorithm>

#include "app/main/LinkIndicator.h"

namespace dalvo {

namespace {
// Divides a bar into five adjoining panels, paints a sunken frame and shortened text in each, and
// lays child widgets over some of them. Painting, child placement and the hit test for the port
// menu take their geometry from panelRect(), which keeps them in step. Its edges depend on the
// bar's size, the font and the port text, so a resize and a new port text both have to run
// placeChildren(). progressStart() sets the range to which later progress steps are clamped.
constexpr int kPortPanelWidth = 42;
constexpr int kIndicatorPanelWidth = 20;
constexpr int kIndicatorSize = 10;
}  // namespace

StatusPanels::StatusPanels(QWidget* parent)
    : QWidget(parent),
      historyButton_(new QToolButton(this)),
      progress_(new QProgressBar(this)),
      cancelButton_(new QToolButton(this)),
      indicator_(new LinkIndicator(this)) {
  setObjectName(QStringLiteral("StatusBar1"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  historyButton_->setObjectName(QStringLiteral("sbStatus"));
  historyButton_->setAutoRaise(true);
  historyButton_->setFocusPolicy(Qt::NoFocus);
  // Transparent, so the message painted on the panel shows through the button.
  historyButton_->setStyleSheet(
      QStringLiteral("QToolButton { background: transparent; border: none; }"
                     "QToolButton:hover { border: 1px solid palette(mid); }"));
  progress_->setObjectName(QStringLiteral("ProgressBar1"));
  progress_->setTextVisible(false);
  progress_->hide();
  cancelButton_->setObjectName(QStringLiteral("SpeedButtonLinkCancel"));
  cancelButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  cancelButton_->setAutoRaise(true);
  cancelButton_->setFocusPolicy(Qt::NoFocus);
  cancelButton_->hide();
  connect(historyButton_, &QToolButton::clicked, this, &StatusPanels::historyButtonClicked);
  connect(cancelButton_, &QToolButton::clicked, this, &StatusPanels::cancelClicked);
}

// Grows with the font: a font height of 16 gives 24 pixels, while a small font stops at 19. The
// Fixed vertical policy makes a layout keep this height.
QSize StatusPanels::sizeHint() const { return {400, std::max(19, fontMetrics().height() + 8)}; }

void StatusPanels::setPanelText(int panel, const QString& text) {
  if (panel < 0 || panel >= kPanelCount || texts_[std::size_t(panel)] == text) return;
  texts_[std::size_t(panel)] = text;
  if (panel == PortPanel) {
    placeChildren();  // the port panel's width follows its text
    // The panel edges to the left of the port panel shift as well, so repainting one panel would
    // leave stale frames.
    update();
  } else {
    update(panelRect(panel));
  }
}

QString StatusPanels::panelText(int panel) const {
  return panel >= 0 && panel < kPanelCount ? texts_[std::size_t(panel)] : QString();
}

// The message panel takes what the others leave. With w = 1000, h = 20 and port = 42, p1 is 350
// and p0 is 1000 - 20 - 350 - 42 - 20 = 568, so the edges are 0, 568, 918, 960, 980 and 1000; the
// free panel is as wide as the bar is high.
QRect StatusPanels::panelRect(int panel) const {
  const int w = width();
  const int h = height();
  const int p1 = int(0.35 * w);
  // 42 pixels hold "COM99" in the classic 8-point font; a larger font, or a port named by its
  // device ("sim:demo", "/dev/ttyUSB0"), widens the panel, up to a quarter of the bar.
  const int named = std::min(fontMetrics().horizontalAdvance(texts_[PortPanel]) + 10, w / 4);
  const int port =
      std::max({kPortPanelWidth, fontMetrics().horizontalAdvance(QStringLiteral("COM99")) + 10, named});
  const int p0 = std::max(0, w - h - p1 - port - kIndicatorPanelWidth);
  const int x[] = {0, p0, p0 + p1, p0 + p1 + port, p0 + p1 + port + kIndicatorPanelWidth, w};
  if (panel < 0 || panel >= kPanelCount) return {};
  // In a very narrow bar p0 stops at 0 and later edges can pass w; the clamp then gives the free
  // panel width 0, not a negative one.
  return QRect(x[panel], 0, std::max(0, x[panel + 1] - x[panel]), h);
}

void StatusPanels::progressStart(int maximum) {
  // A maximum of 0 or less gives the range 0 to 0, which QProgressBar shows as a busy indicator.
  // The lower limit also keeps the bounds in order for the clamp in progressSet().
  progress_->setRange(0, std::max(0, maximum));
  progress_->setValue(0);
  progress_->show();
  cancelButton_->show();
}

void StatusPanels::progressAdvance(int n) { progressSet(progress_->value() + n); }

void StatusPanels::progressSet(int n) {
  progress_->setValue(std::clamp(n, progress_->minimum(), progress_->maximum()));
}

void StatusPanels::progressFinish() {
  progress_->hide();
  cancelButton_->hide();
}

void StatusPanels::resizeEvent(QResizeEvent*) { placeChildren(); }

void StatusPanels::placeChildren() {
  const int h = height();
  const QRect p0 = panelRect(MessagePanel);
  const QRect p1 = panelRect(LinkPanel);
  const QRect p2 = panelRect(PortPanel);
  historyButton_->setGeometry(p0.x() + 1, 2, std::max(0, p0.width() - 2), std::max(0, h - 4));
  // QRect::right() is the last pixel inside, hence the + 1 to reach the next panel. In a link
  // panel 350 wide the bar covers offsets 3 to 330 and the cancel button starts at 332.
  progress_->setGeometry(p0.right() + 1 + 3, 2, std::max(0, p1.width() - 22), std::max(0, h - 4));
  const int buttonSize = std::max(0, h - 4);
  cancelButton_->setGeometry(p1.right() + 1 - 18, 2, std::min(16, buttonSize), buttonSize);
  indicator_->setGeometry(p2.right() + 1 + 6, (h - kIndicatorSize) / 2, kIndicatorSize, kIndicatorSize);
}

void StatusPanels::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int i = 0; i < kPanelCount; ++i) {
    // Two pixels stay free on the right to separate neighbouring frames.
    const QRect r = panelRect(i).adjusted(0, 1, -2, -1);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = r;
    frame.lineWidth = 1;
    frame.frameShape = QFrame::Panel;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
    const QString& text = texts_[std::size_t(i)];
    if (text.isEmpty()) continue;
    const QRect textArea = r.adjusted(3, 0, -3, 0);
    const Qt::Alignment align = (i == PortPanel ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textArea, int(align), fontMetrics().elidedText(text, Qt::ElideRight, textArea.width()));
  }
}

void StatusPanels::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) portPress(event->position().toPoint(), event->globalPosition().toPoint());
  QWidget::mousePressEvent(event);
}

void StatusPanels::mouseDoubleClickEvent(QMouseEvent* event) {
  portPress(event->position().toPoint(), event->globalPosition().toPoint());
  QWidget::mouseDoubleClickEvent(event);
}

void StatusPanels::portPress(const QPoint& pos, const QPoint& globalPos) {
  const QRect port = panelRect(PortPanel);
  if (pos.x() < port.left() || pos.x() > port.right()) return;
  // Emitted before the popup, so a directly connected slot can still update the menu. portMenu_
  // becomes null by itself if the menu is deleted.
  emit portMenuRequested(globalPos);
  if (portMenu_) portMenu_->popup(globalPos);
}

}  // namespace dalvo
