// The multi-column graph window: widgets, timers, the set list, the mouse rules of the six axis
// drags, options, print and copy. The graph itself is MultiColumnGraph.
#include "graphs/ui/GraphSetWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "desktop/DialogPlacement.h"
#include "desktop/HelpPages.h"
#include "graphs/GraphSetChoice.h"
#include "graphs/chart/ui/ChartView.h"
#include "graphs/ui/ChartPrinting.h"
#include "graphs/ui/GraphSetDialog.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"

namespace dalvo {

using chart::AxisId;
using chart::ChartAxis;

namespace {

const QString kSection = QString::fromLatin1(kGraphUSection);
const MessagePair kShowLegend{"Показывать легенду", "Show legend"};
const MessagePair kPoints{"Показывать точки", "Show points"};
const MessagePair kPrint{"Напечатать график", "Print"};
const MessagePair kClipboard{"Скопировать график в буфер обмена", "Copy to clipboard"};
const MessagePair kConfig{"Свойства", "Settings"};

constexpr int kMinWidth = 400;
constexpr int kMinHeight = 260;
constexpr int kTopBarHeight = 30;
constexpr int kButtonColumn = 35;

QSize screenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

}  // namespace

GraphSetWindow::GraphSetWindow(const Opening& opening, RefreshRegistry& registry, Prompter& prompter,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), opening_(opening), registry_(registry), prompter_(prompter), dataWarning_(prompter, opening.status),
      settings_(std::make_unique<IniFile>(opening.paths.settingsFile())) {
  setObjectName(QStringLiteral("frmGraphUnivers"));
  setProperty("helpContext", help::kGraphs);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(GraphSetCaption({}, 1, langId()));
  setMinimumSize(kMinWidth, kMinHeight);
  createWidgets();
  createActions();

  setList_->addItems(GraphSetListTitles(opening.paths, langId()));
  graph_ = std::make_unique<MultiColumnGraph>(view_->chart());
  graph_->open(opening.processFile);
  placeWindow();

  view_->chart().legendVisible = aShowLegend_->isChecked();
  graph_->setShowPoints(aPoints_->isChecked());
  setNumber_ = ReadLastGraphSet(*settings_);
  {
    const QSignalBlocker quiet(setList_);
    setList_->setCurrentIndex(setNumber_ - 1);
  }
  showSet(setNumber_, false);
  layoutWidgets();

  refreshEvent_ = registry_.registerEvent();
  if (refreshEvent_) refreshEvent_->set();

  view_->chart().beforeAxisLabels = [this](AxisId id, ChartAxis& axis) {
    const bool dragged = (id == AxisId::Bottom && (dragMode_ == 1 || dragMode_ == 2)) ||
                         (id == AxisId::Left && (dragMode_ == 3 || dragMode_ == 4)) ||
                         (id == AxisId::Right && (dragMode_ == 5 || dragMode_ == 6));
    axis.labelColor = dragged ? Qt::red : Qt::black;
  };
  connect(view_, &chart::ChartView::mousePressed, this, &GraphSetWindow::chartMouseDown);
  connect(view_, &chart::ChartView::mouseMoved, this, &GraphSetWindow::chartMouseMove);
  connect(view_, &chart::ChartView::mouseReleased, this, &GraphSetWindow::chartMouseUp);
  connect(view_, &chart::ChartView::clicked, this, &GraphSetWindow::chartClick);
  connect(view_, &chart::ChartView::doubleClicked, this, [this] { axisDoubleClicked_ = true; });
  connect(&view_->chart(), &chart::Chart::undoneZoom, this, [this] {
    graph_->fitLeftAxisTop();
    graph_->fitLeftAxisBottom();
    graph_->fitRightAxisTop();
    graph_->fitRightAxisBottom();
    graph_->fitTimeAxisStart();
    graph_->fitTimeAxisEnd();
    view_->update();
  });
  connect(&view_->chart(), &chart::Chart::zoomed, this, [this] { graph_->updateTimeAxis(); });
  connect(&view_->chart(), &chart::Chart::scrolled, this, [this] { panEnded_ = true; });

  timerRedraw_.setInterval(kRedrawMs);
  connect(&timerRedraw_, &QTimer::timeout, this, &GraphSetWindow::redrawTick);
  timerRedraw_.start();
  timerSizeSave_.setInterval(kSizeSaveMs);
  timerSizeSave_.setSingleShot(true);
  connect(&timerSizeSave_, &QTimer::timeout, this, &GraphSetWindow::saveSize);
}

GraphSetWindow::~GraphSetWindow() = default;

void GraphSetWindow::createWidgets() {
  view_ = new chart::ChartView(this);
  view_->setObjectName(QStringLiteral("Chart1"));
  view_->chart().legendTop = 12;
  view_->chart().bottomAxis().labelSeparation = 60;
  view_->hide();  // until the first points are loaded
  setList_ = new QComboBox(this);
  setList_->setObjectName(QStringLiteral("ComboBoxProcList"));
  setList_->setMaxVisibleItems(20);
  setList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  configButton_ = new QPushButton(kConfig.text(), this);
  configButton_->setObjectName(QStringLiteral("btnConfig"));
  printButton_ = new QToolButton(this);
  printButton_->setObjectName(QStringLiteral("BitBtnPrint"));
  copyButton_ = new QToolButton(this);
  copyButton_->setObjectName(QStringLiteral("BitBtnCopy"));
  for (QToolButton* b : {printButton_, copyButton_}) b->setFixedSize(25, 25);
}

void GraphSetWindow::createActions() {
  auto make = [this](const char* name, const MessagePair& caption, bool checkable) {
    auto* a = new QAction(caption.text(), this);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(checkable);
    addAction(a);
    return a;
  };
  aShowLegend_ = make("AShowLegend", kShowLegend, true);
  aPoints_ = make("APoints", kPoints, true);
  aPrint_ = make("APrint", kPrint, false);
  aClipboard_ = make("AClipboard", kClipboard, false);
  aSet_ = make("ASet", {"", ""}, false);
  aSetConfig_ = make("ASetConfig", kConfig, false);
  aShowLegend_->setChecked(settings_->readYes(kSection, QStringLiteral("ShowLegend"), QStringLiteral("Yes")));
  aPoints_->setChecked(settings_->readYes(kSection, QStringLiteral("Points"), QStringLiteral("Yes")));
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
  popup_->addAction(aShowLegend_);
  popup_->addAction(aPoints_);
  popup_->addSeparator();
  popup_->addAction(aPrint_);
  popup_->addAction(aClipboard_);

  connect(aShowLegend_, &QAction::triggered, this, [this] {
    toggleOption(aShowLegend_, "ShowLegend");
    view_->chart().legendVisible = aShowLegend_->isChecked();
    view_->update();
  });
  connect(aPoints_, &QAction::triggered, this, [this] {
    toggleOption(aPoints_, "Points");
    graph_->setShowPoints(aPoints_->isChecked());
    view_->update();
  });
  connect(aClipboard_, &QAction::triggered, this, &GraphSetWindow::copyToClipboard);
  connect(aPrint_, &QAction::triggered, this, &GraphSetWindow::print);
  connect(aSet_, &QAction::triggered, this, [this] { showSet(setList_->currentIndex() + 1, true); });
  connect(aSetConfig_, &QAction::triggered, this, &GraphSetWindow::configureSet);
  connect(setList_, &QComboBox::activated, aSet_, &QAction::trigger);
  connect(configButton_, &QPushButton::clicked, aSetConfig_, &QAction::trigger);
}

void GraphSetWindow::placeWindow() {
  const QSize screen = screenSize();
  resize(std::min(settings_->readInteger(kSection, QStringLiteral("Width"), 500), screen.width()),
         std::min(settings_->readInteger(kSection, QStringLiteral("Height"), 400), screen.height()));
  move(DialogPosition(*settings_, kSection, size(), screen));
  if (settings_->readYes(kSection, QStringLiteral("Maximized"), QString())) setWindowState(Qt::WindowMaximized);
}

void GraphSetWindow::toggleOption(QAction* action, const char* key) {
  settings_->writeString(kSection, QLatin1String(key), action->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void GraphSetWindow::showSet(int number, bool usersChoice) {
  if (number < 1 || number > kGraphSetCount) return;
  setNumber_ = number;
  if (usersChoice) WriteLastGraphSet(*settings_, number);
  const GraphSetFile set(opening_.paths, number);
  setWindowTitle(GraphSetCaption(set.title(), number, langId()));
  graph_->buildSet(SeriesOfSet(set, graph_->channels(), opening_.text()));
  if (refreshEvent_) refreshEvent_->set();
}

void GraphSetWindow::configureSet() {
  showSet(setList_->currentIndex() + 1, true);
  GraphSetFile set(opening_.paths, setNumber_);
  const std::vector<GraphChannel>& channels = graph_->channels();
  const TextContext text = opening_.text();
  GraphSetDialog dialog(setNumber_, set.title(), channels, set.channelSettings(channels, text), langId(), this);
  dialog.adjustSize();
  dialog.move(ConfigDialogPosition(ReadSetupPosition(*settings_), dialog.frameGeometry().size(), screenSize()));
  dialog.exec();
  WriteSetupPosition(*settings_, dialog.pos());
  set.writeTitle(dialog.title());
  if (dialog.outcome() == GraphSetDialog::Outcome::Cancel) return;
  set.writeChannels(dialog.settings(), channels, text);
  setList_->setItemText(setNumber_ - 1, GraphSetListTitles(opening_.paths, langId()).value(setNumber_ - 1));
  showSet(setNumber_, false);
}

void GraphSetWindow::layoutWidgets() {
  const int w = width(), h = height();
  setList_->move(4, 4);
  setList_->resize(std::min(setList_->sizeHint().width(), std::max(120, w - 160)), setList_->sizeHint().height());
  configButton_->move(setList_->x() + setList_->width() + 20, 3);
  view_->setGeometry(0, kTopBarHeight, std::max(1, w - kButtonColumn), std::max(1, h - kTopBarHeight));
  printButton_->move(w - 30, kTopBarHeight + 8);
  copyButton_->move(w - 30, kTopBarHeight + 40);
}

void GraphSetWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutWidgets();
  timerSizeSave_.start();
}

void GraphSetWindow::saveSize() {
  timerSizeSave_.stop();
  if (isMaximized()) {
    settings_->writeString(kSection, QStringLiteral("Maximized"), QStringLiteral("Yes"));
    return;
  }
  settings_->writeKeys(kSection, {{QStringLiteral("Maximized"), QStringLiteral("No")},
                                  {QStringLiteral("Width"), QString::number(width())},
                                  {QStringLiteral("Height"), QString::number(height())},
                                  {QStringLiteral("Left"), QString::number(x())},
                                  {QStringLiteral("Top"), QString::number(y())}});
}

void GraphSetWindow::redrawTick() {
  timerRedraw_.stop();
  if (refreshEvent_ && refreshEvent_->take()) loadNewSamples();
  timerRedraw_.start(kRedrawMs);
}

void GraphSetWindow::loadNewSamples() {
  if (!dataWarning_.redrawAfter(graph_->loadNewSamples(opening_.text().units), graph_->process())) return;
  view_->show();
  graph_->updateTimeAxis();
  view_->update();
}

void GraphSetWindow::chartMouseDown(Qt::MouseButton button, QPoint at) {
  if (button != Qt::LeftButton) return;
  lastMouse_ = at;
  const int left = graph_->leftAxisEntry();
  const int right = graph_->rightAxisEntry();
  if (left < 0 && right < 0) {
    dragMode_ = 0;
    return;
  }
  chart::Chart& c = view_->chart();
  ChartAxis& bottom = c.bottomAxis();
  const double xv = c.screenToValue(AxisId::Bottom, at.x());
  auto halfOf = [&](AxisId id) {
    const ChartAxis& axis = c.axis(id);
    return c.screenToValue(id, at.y()) > (axis.maximum + axis.minimum) / 2;
  };
  if (xv < bottom.minimum) {  // on the left axis's labels
    if (left >= 0) dragMode_ = halfOf(AxisId::Left) ? 3 : 4;
  } else if (xv > bottom.maximum) {  // on the right axis's labels
    if (right >= 0) dragMode_ = halfOf(AxisId::Right) ? 5 : 6;
  } else {
    const AxisId reference = left >= 0 ? AxisId::Left : AxisId::Right;
    if (c.screenToValue(reference, at.y()) < c.axis(reference).minimum) {  // on the time labels
      dragMode_ = xv < (bottom.maximum + bottom.minimum) / 2 ? 1 : 2;
      bottom.automatic = false;
    }
  }
  if (dragMode_ != 0) view_->update();
}

void GraphSetWindow::chartMouseMove(QPoint at) {
  if (!isVisible()) return;
  const int dx = at.x() - lastMouse_.x();
  const int dy = at.y() - lastMouse_.y();
  lastMouse_ = at;
  if (dragMode_ == 0) return;
  chart::Chart& c = view_->chart();
  ChartAxis& bottom = c.bottomAxis();
  ChartAxis& value = c.axis(dragMode_ <= 4 ? AxisId::Left : AxisId::Right);
  const double width = std::max(1, view_->width());
  const double height = std::max(1, view_->height());
  switch (dragMode_) {
    case 1: bottom.minimum -= (bottom.maximum - bottom.minimum) * dx / width; break;
    case 2: bottom.maximum -= (bottom.maximum - bottom.minimum) * dx / width; break;
    case 3:
    case 5: value.maximum += (value.maximum - value.minimum) * dy / height; break;
    case 4:
    case 6: value.minimum += (value.maximum - value.minimum) * dy / height; break;
    default: break;
  }
  view_->update();
}

void GraphSetWindow::chartMouseUp(Qt::MouseButton button, QPoint at) {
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
      case 5: graph_->fitRightAxisTop(); break;
      case 6: graph_->fitRightAxisBottom(); break;
      default: break;
    }
  }
  axisDoubleClicked_ = false;
  dragMode_ = 0;
  view_->update();
}

void GraphSetWindow::chartClick() {
  if (dragMode_ == 0) view_->chart().undoZoom();
}

QImage GraphSetWindow::chartPicture() {
  chart::Chart& c = view_->chart();
  const QString caption = windowTitle();
  c.title = {caption.size() > 2 ? caption : QString()};
  QImage picture = c.toImage(view_->size());
  c.title = {QString()};
  return picture;
}

void GraphSetWindow::copyToClipboard() { QGuiApplication::clipboard()->setImage(chartPicture()); }

void GraphSetWindow::print() {
  chart::Chart& c = view_->chart();
  const QString caption = windowTitle();
  c.title = {caption.size() > 2 ? caption : QString()};
  ChartPrintSettings print = ReadChartPrintSettings(*settings_, kSection);
  RunChartPrintPreview(c, print, view_->size(), this);
  WriteChartPrintSettings(*settings_, kSection, print);
  c.title = {QString()};
  view_->update();
}

void GraphSetWindow::closeEvent(QCloseEvent* event) {
  timerRedraw_.stop();
  saveSize();
  if (refreshEvent_) {
    registry_.unregisterEvent(refreshEvent_);
    refreshEvent_.reset();
  }
  QWidget::closeEvent(event);
}

}  // namespace dalvo
