// The single-column graph window: widgets, timers, the mouse rules of axis drags and the
// measuring cursor, options, print and copy. The graph itself is SingleColumnGraph.
#include "alarms/LimitsFile.h"
#include "graphs/ui/GraphWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "desktop/HelpPages.h"
#include "graphs/MeasuringCursor.h"
#include "graphs/chart/ui/ChartView.h"
#include "graphs/ui/ChartPrinting.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"

namespace dalvo {

using chart::AxisId;
using chart::ChartAxis;

namespace {

const QString kSection = QStringLiteral("FormGraph");
const MessagePair kCaption{"График", "Graphic"};
const MessagePair kPoints{"Показывать точки", "Show points"};
const MessagePair kMarks{"Показывать транспарант", "Show marks"};
const MessagePair kShowBounds{"Показывать границы значений", "Show Alarm Bounds"};
const MessagePair kClipboard{"Скопировать график в буфер обмена", "Copy to clipboard"};
const MessagePair kPrint{"Напечатать график", "Print"};

constexpr int kMinWidth = 400;
constexpr int kMinHeight = 200;

// Gap between the header laid over the chart and the plot's top edge.
constexpr int kHeaderGap = 4;

// While a picture or a print is made the header is the chart's own title, drawn in the room the
// screen keeps free for the header itself.
class HeaderAsTitle {
 public:
  HeaderAsTitle(chart::Chart& chart, const QString& header) : chart_(chart), room_(chart.topRoom) {
    chart_.title = {header.size() > 2 ? header : QString()};
    chart_.topRoom = 0;
  }
  ~HeaderAsTitle() {
    chart_.title = {QString()};
    chart_.topRoom = room_;
  }
  HeaderAsTitle(const HeaderAsTitle&) = delete;
  HeaderAsTitle& operator=(const HeaderAsTitle&) = delete;

 private:
  chart::Chart& chart_;
  int room_;
};

}  // namespace

GraphWindow::GraphWindow(const Opening& opening, RefreshRegistry& registry, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Window), opening_(opening), registry_(registry), prompter_(prompter),
      dataWarning_(prompter, opening.status),
      settings_(std::make_unique<IniFile>(opening.paths.settingsFile())) {
  setObjectName(QStringLiteral("frmGraph"));
  setProperty("helpContext", help::kGraphs);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kCaption.text());
  setMinimumSize(kMinWidth, kMinHeight);

  view_ = new chart::ChartView(this);
  view_->setObjectName(QStringLiteral("Chart1"));
  view_->hide();  // until the first points are loaded
  graph_ = std::make_unique<SingleColumnGraph>(view_->chart());
  header_ = new QLineEdit(this);
  header_->setObjectName(QStringLiteral("EditHeader1"));
  header_->setFrame(false);
  header_->setAlignment(Qt::AlignCenter);
  // The window opens holding the focus itself, so no text cursor blinks in the header until the
  // user clicks it or tabs to it.
  setFocusPolicy(Qt::ClickFocus);
  setFocus(Qt::OtherFocusReason);
  printButton_ = new QToolButton(this);
  printButton_->setObjectName(QStringLiteral("BitBtnPrint"));
  copyButton_ = new QToolButton(this);
  copyButton_->setObjectName(QStringLiteral("BitBtnCopy"));
  for (QToolButton* b : {printButton_, copyButton_}) b->setFixedSize(25, 25);
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar_->setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(statusBar_);
    panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
    // the value panel takes the rest, so a long value is never cut off
    if (i < 2) panels_[i]->setFixedWidth(100);
    else panels_[i]->setMinimumWidth(50);
    statusBar_->addWidget(panels_[i], i == 2 ? 1 : 0);
  }
  createActions();

  SingleColumnGraph& g = *graph_;
  g.showAlarmBounds = aShowAlarmBounds_->isChecked();
  const IniFile scale(opening.paths.scaleFile());
  const LimitsFile limits(opening.paths.alarmFile());
  g.open(opening.processFile, opening.channel, scale, limits, opening_.text().units);
  aShowAlarmBounds_->setVisible(g.anyLimitOn());

  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  resize(std::min(settings_->readInteger(kSection, QStringLiteral("Width"), 500), available.width()),
         std::min(settings_->readInteger(kSection, QStringLiteral("Height"), 400), available.height()));
  if (settings_->readYes(kSection, QStringLiteral("Maximized"), QString())) setWindowState(Qt::WindowMaximized);

  g.valueLine().pointMarks.visible = aPoints_->isChecked();
  g.cursorPoint().marks.visible = aMarks_->isChecked();
  layoutWidgets();
  header_->setText(kCaption.text() + QLatin1Char(' ') + opening.caption + QStringLiteral(", ") + opening.unitCaption);

  refreshEvent_ = registry_.registerEvent();
  if (refreshEvent_) refreshEvent_->set();
  clearCursor();
  g.addLimitLines();

  view_->chart().beforeAxisLabels = [this](AxisId id, ChartAxis& axis) {
    const bool dragged = (id == AxisId::Bottom && (dragMode_ == 1 || dragMode_ == 2)) ||
                         (id == AxisId::Left && (dragMode_ == 3 || dragMode_ == 4));
    axis.labelColor = dragged ? Qt::red : Qt::black;
  };
  connect(view_, &chart::ChartView::mousePressed, this, &GraphWindow::chartMouseDown);
  connect(view_, &chart::ChartView::mouseMoved, this, &GraphWindow::chartMouseMove);
  connect(view_, &chart::ChartView::mouseReleased, this, &GraphWindow::chartMouseUp);
  connect(view_, &chart::ChartView::clicked, this, &GraphWindow::chartClick);
  connect(view_, &chart::ChartView::doubleClicked, this, [this] { axisDoubleClicked_ = true; });
  connect(&view_->chart(), &chart::Chart::undoneZoom, this, [this] {
    graph_->fitAll();
    view_->update();
  });
  connect(&view_->chart(), &chart::Chart::zoomed, this, [this] { graph_->updateTimeAxis(); });
  connect(&view_->chart(), &chart::Chart::scrolled, this, [this] { panEnded_ = true; });

  timerRedraw_.setInterval(kRedrawMs);
  connect(&timerRedraw_, &QTimer::timeout, this, &GraphWindow::redrawTick);
  timerRedraw_.start();
  timerSizeSave_.setInterval(kSizeSaveMs);
  timerSizeSave_.setSingleShot(true);
  connect(&timerSizeSave_, &QTimer::timeout, this, &GraphWindow::saveSize);
}

// The refresh event is given back at close; a window destroyed with the main window leaves the
// registry, which goes at the same time, alone.
GraphWindow::~GraphWindow() = default;

void GraphWindow::createActions() {
  auto make = [this](const char* name, const MessagePair& caption, bool checkable) {
    auto* a = new QAction(caption.text(), this);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(checkable);
    addAction(a);
    return a;
  };
  aPoints_ = make("APoints", kPoints, true);
  aMarks_ = make("AMarks", kMarks, true);
  aShowAlarmBounds_ = make("AShowAlarmBounds", kShowBounds, true);
  aClipboard_ = make("AClipboard", kClipboard, false);
  aPrint_ = make("APrint", kPrint, false);
  aPoints_->setChecked(settings_->readYes(kSection, QStringLiteral("Points"), QStringLiteral("Yes")));
  aMarks_->setChecked(settings_->readYes(kSection, QStringLiteral("Marks"), QStringLiteral("Yes")));
  aShowAlarmBounds_->setChecked(settings_->readYes(kSection, QStringLiteral("ShowAlarmBounds"), QStringLiteral("Yes")));
  aPrint_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  aClipboard_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  printButton_->setDefaultAction(aPrint_);
  copyButton_->setDefaultAction(aClipboard_);
  for (QToolButton* b : {printButton_, copyButton_}) {
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setText(QString());
  }

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu1"));
  popup_->addAction(aPoints_);
  popup_->addAction(aMarks_);
  popup_->addAction(aShowAlarmBounds_);
  popup_->addSeparator();
  popup_->addAction(aClipboard_);
  popup_->addSeparator();
  popup_->addAction(aPrint_);

  connect(aPoints_, &QAction::triggered, this, [this] {
    toggleOption(aPoints_, "Points");
    graph_->valueLine().pointMarks.visible = aPoints_->isChecked();
    view_->update();
  });
  connect(aMarks_, &QAction::triggered, this, [this] {
    toggleOption(aMarks_, "Marks");
    graph_->cursorPoint().marks.visible = aMarks_->isChecked();
    view_->update();
  });
  connect(aShowAlarmBounds_, &QAction::triggered, this, [this] {
    toggleOption(aShowAlarmBounds_, "ShowAlarmBounds");
    graph_->showAlarmBounds = aShowAlarmBounds_->isChecked();
    graph_->addLimitLines();
    graph_->forgetPoints();
    loadNewSamples();
  });
  connect(aClipboard_, &QAction::triggered, this, &GraphWindow::copyToClipboard);
  connect(aPrint_, &QAction::triggered, this, &GraphWindow::print);
}

void GraphWindow::toggleOption(QAction* action, const char* key) {
  settings_->writeString(kSection, QLatin1String(key), action->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

QString GraphWindow::panelText(int panel) const { return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString(); }

void GraphWindow::layoutWidgets() {
  const int w = width(), h = height();
  const int statusHeight = statusBar_->sizeHint().height();
  statusBar_->setGeometry(0, h - statusHeight, w, statusHeight);
  view_->setGeometry(0, 0, std::max(1, w - 35), std::max(1, h - statusHeight));
  copyButton_->move(w - 30, 40);
  printButton_->move(w - 30, 8);
  header_->setGeometry(static_cast<int>(w * 0.12), 4, static_cast<int>(w * 0.74), header_->sizeHint().height());
  header_->raise();
  chart::Chart& c = view_->chart();
  c.topRoom = std::max(0, header_->geometry().bottom() + 1 + kHeaderGap - c.marginPixels);
  view_->update();
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutWidgets();
  timerSizeSave_.start();
}

void GraphWindow::saveSize() {
  timerSizeSave_.stop();
  if (isMaximized()) {
    settings_->writeString(kSection, QStringLiteral("Maximized"), QStringLiteral("Yes"));
    return;
  }
  settings_->writeString(kSection, QStringLiteral("Maximized"), QStringLiteral("No"));
  settings_->writeInteger(kSection, QStringLiteral("Width"), width());
  settings_->writeInteger(kSection, QStringLiteral("Height"), height());
}

void GraphWindow::redrawTick() {
  timerRedraw_.stop();
  if (refreshEvent_ && refreshEvent_->take()) loadNewSamples();
  timerRedraw_.start(kRedrawMs);
}

void GraphWindow::loadNewSamples() {
  if (!dataWarning_.redrawAfter(graph_->loadNewSamples(opening_.text().units), graph_->process())) return;
  dataWarning_.noteOnce(graph_->scaleNote(opening_.caption, langId()));
  view_->show();
  graph_->updateTimeAxis();
  view_->update();
}

void GraphWindow::chartMouseDown(Qt::MouseButton button, QPoint at) {
  if (button != Qt::LeftButton) return;
  lastMouse_ = at;
  chart::Chart& c = view_->chart();
  const double xv = c.screenToValue(AxisId::Bottom, at.x());
  const double yv = c.screenToValue(AxisId::Left, at.y());
  ChartAxis& bottom = c.bottomAxis();
  const ChartAxis& left = c.leftAxis();
  if (xv >= bottom.minimum) {
    if (xv > bottom.maximum) {
      dragMode_ = 0;
    } else if (yv < left.minimum) {  // on the time labels
      dragMode_ = xv < (bottom.maximum + bottom.minimum) / 2 ? 1 : 2;
      bottom.automatic = false;
    }
  } else if (yv > left.maximum) {  // on the value labels, above the axis
    dragMode_ = 0;
  } else if (yv > (left.maximum + left.minimum) / 2) {
    dragMode_ = 3;
  } else if (yv > left.minimum) {
    dragMode_ = 4;
  } else {
    dragMode_ = 0;
  }
  if (dragMode_ != 0) view_->update();
}

void GraphWindow::chartMouseMove(QPoint at) {
  if (!isVisible()) return;
  const int dx = at.x() - lastMouse_.x();
  const int dy = at.y() - lastMouse_.y();
  lastMouse_ = at;
  chart::Chart& c = view_->chart();
  ChartAxis& bottom = c.bottomAxis();
  ChartAxis& left = c.leftAxis();
  const double width = std::max(1, view_->width());
  const double height = std::max(1, view_->height());
  switch (dragMode_) {
    case 1: bottom.minimum -= (bottom.maximum - bottom.minimum) * dx / width; break;
    case 2: bottom.maximum -= (bottom.maximum - bottom.minimum) * dx / width; break;
    case 3: left.maximum += (left.maximum - left.minimum) * dy / height; break;
    case 4: left.minimum += (left.maximum - left.minimum) * dy / height; break;
    default: break;
  }
  showCursor(at);
  view_->update();
}

void GraphWindow::clearCursor() {
  const CursorTexts bare = BareCursorTexts(langId());
  panels_[0]->setText(bare.date);
  panels_[1]->setText(bare.time);
  panels_[2]->setText(bare.value);
  graph_->cursorPoint().clear();
}

void GraphWindow::showCursor(QPoint at) {
  chart::Chart& c = view_->chart();
  if (!c.plotRect().contains(at)) {
    clearCursor();
    return;
  }
  const chart::ChartSeries& line = graph_->valueLine();
  if (line.count() < 2) return;
  const QPointF values = c.valuesAt(at);
  const std::optional<double> value = LineValueAt(line, values.x());
  const TextContext text = opening_.text();
  const CursorTexts texts = CursorTextsAt(values.x(), value, graph_->channel().type, text.units, text.language);
  panels_[0]->setText(texts.date);
  panels_[1]->setText(texts.time);
  panels_[2]->setText(texts.value);
  graph_->cursorPoint().clear();
  if (value) graph_->cursorPoint().addPoint(values.x(), *value, texts.label(), Qt::red);
}

void GraphWindow::chartMouseUp(Qt::MouseButton button, QPoint at) {
  if (button == Qt::RightButton || button == Qt::MiddleButton) {
    if (!panEnded_) popup_->popup(view_->mapToGlobal(at) + QPoint(3, 3));
    panEnded_ = false;
    return;
  }
  if (button != Qt::LeftButton) return;
  if (axisDoubleClicked_) {
    switch (dragMode_) {
      case 1: graph_->fitTimeAxisStart(); break;
      case 2: graph_->fitTimeAxisEnd(); break;
      case 3: graph_->fitLeftAxisTop(); break;
      case 4: graph_->fitLeftAxisBottom(); break;
      default: break;
    }
  }
  axisDoubleClicked_ = false;
  dragMode_ = 0;
  view_->update();
}

void GraphWindow::chartClick() {
  if (dragMode_ == 0) view_->chart().undoZoom();
}

QImage GraphWindow::chartPicture() {
  const HeaderAsTitle title(view_->chart(), header_->text());
  return view_->chart().toImage(view_->size());
}

void GraphWindow::copyToClipboard() { QGuiApplication::clipboard()->setImage(chartPicture()); }

void GraphWindow::print() {
  {
    const HeaderAsTitle title(view_->chart(), header_->text());
    ChartPrintSettings print = ReadChartPrintSettings(*settings_, kSection);
    RunChartPrintPreview(view_->chart(), print, view_->size(), this);
    WriteChartPrintSettings(*settings_, kSection, print);
  }
  view_->update();
}

void GraphWindow::closeEvent(QCloseEvent* event) {
  timerRedraw_.stop();
  if (refreshEvent_) {
    registry_.unregisterEvent(refreshEvent_);
    refreshEvent_.reset();
  }
  QWidget::closeEvent(event);
}

}  // namespace dalvo
