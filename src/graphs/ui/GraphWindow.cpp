// The single-column graph window: its header, status bar, options, the measuring cursor and the
// axes a drag may take. The graph itself is SingleColumnGraph, the rest GraphWindowBase.
#include "graphs/ui/GraphWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>

#include "alarms/LimitsFile.h"
#include "graphs/MeasuringCursor.h"
#include "graphs/chart/ui/ChartView.h"
#include "model/DateTime.h"
#include "model/Measurement.h"
#include "model/TextContext.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

const MessagePair kCaption{"График", "Graphic"};
const MessagePair kMarks{"Показывать транспарант", "Show marks"};
const MessagePair kShowBounds{"Показывать границы значений", "Show Alarm Bounds"};

constexpr int kMinHeight = 200;

// Gap between the header laid over the chart and the plot's top edge.
constexpr int kHeaderGap = 4;

// Room beside a status panel's text, so it never touches the next panel.
constexpr int kPanelPadding = 8;

// Wide enough for the longest date (panel 0) or time (panel 1) the cursor shows in either
// language, so neither is cut nor runs into the next panel.
int cursorPanelWidth(const QLabel& panel, int index) {
  double day = 0;
  tryEncodeDate(2028, 12, 28, day);
  const double widestMoment = day + encodeTime(20, 58, 58, 0);
  const QFontMetrics metrics(panel.font());
  int widest = 0;
  for (int lang : {LangRussian, LangEnglish}) {
    const CursorTexts texts = CursorTextsAt(widestMoment, std::nullopt, 0, {}, lang);
    widest = std::max(widest, metrics.horizontalAdvance(index == 0 ? texts.date : texts.time));
  }
  const QMargins margins = panel.contentsMargins();
  return widest + margins.left() + margins.right() + 2 * panel.margin() + kPanelPadding;
}

}  // namespace

GraphWindow::GraphWindow(const Opening& opening, RefreshRegistry& registry, Prompter& prompter, QWidget* parent)
    : GraphWindowBase("frmGraph", QStringLiteral("FormGraph"), Kept::Size, kMinHeight, opening, registry, prompter,
                      parent),
      opening_(opening) {
  setWindowTitle(kCaption.text());

  graph_ = std::make_unique<SingleColumnGraph>(chartView().chart());
  header_ = new QLineEdit(this);
  header_->setObjectName(QStringLiteral("EditHeader1"));
  header_->setFrame(false);
  header_->setAlignment(Qt::AlignCenter);
  // The window opens holding the focus itself, so no text cursor blinks in the header until the
  // user clicks it or tabs to it.
  setFocusPolicy(Qt::ClickFocus);
  setFocus(Qt::OtherFocusReason);
  createPrintAndCopy();
  createStatusBar();
  createOptions();

  SingleColumnGraph& g = *graph_;
  g.showAlarmBounds = aShowAlarmBounds_->isChecked();
  const IniFile scale(opening.paths.scaleFile());
  const LimitsFile limits(opening.paths.alarmFile());
  g.open(opening.processFile, opening.channel, scale, limits, opening_.text().units);
  aShowAlarmBounds_->setVisible(g.anyLimitOn());

  restoreSize();
  g.valueLine().pointMarks.visible = aPoints_->isChecked();
  g.cursorPoint().marks.visible = aMarks_->isChecked();
  layoutWidgets();
  madeHeader_ = madeHeader();
  header_->setText(madeHeader_);

  clearCursor();
  g.addLimitLines();
  startFollowing();
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::createStatusBar() {
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar_->setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(statusBar_);
    panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
    // the value panel takes the rest, so a long value is never cut off
    if (i < 2) panels_[i]->setFixedWidth(cursorPanelWidth(*panels_[i], i));
    else panels_[i]->setMinimumWidth(50);
    statusBar_->addWidget(panels_[i], i == 2 ? 1 : 0);
  }
}

void GraphWindow::createOptions() {
  aPoints_ = addPointsOption();
  aMarks_ = addOption("AMarks", kMarks, "Marks");
  aShowAlarmBounds_ = addOption("AShowAlarmBounds", kShowBounds, "ShowAlarmBounds");
  QMenu* menu = popup();
  menu->addAction(aPoints_);
  menu->addAction(aMarks_);
  menu->addAction(aShowAlarmBounds_);
  menu->addSeparator();
  menu->addAction(clipboardAction());
  menu->addAction(savePictureAction());
  menu->addSeparator();
  menu->addAction(printAction());

  connect(aPoints_, &QAction::triggered, this, [this] {
    graph_->valueLine().pointMarks.visible = aPoints_->isChecked();
    chartView().update();
  });
  connect(aMarks_, &QAction::triggered, this, [this] {
    graph_->cursorPoint().marks.visible = aMarks_->isChecked();
    chartView().update();
  });
  connect(aShowAlarmBounds_, &QAction::triggered, this, [this] {
    graph_->showAlarmBounds = aShowAlarmBounds_->isChecked();
    graph_->addLimitLines();
    graph_->forgetPoints();
    loadNewSamples();
  });
}

QString GraphWindow::channelCaption() const {
  const TextContext text = opening_.text();
  const SingleColumnGraph::Channel& c = opening_.channel;
  return ColumnCaption(c.adapter, c.sensor, text) + QStringLiteral(", ") + QuantityAndUnit(c.type, text);
}

QString GraphWindow::madeHeader() const { return kCaption.text() + QLatin1Char(' ') + channelCaption(); }

// The caption, the status bar's prefixes and a header the user left as it was made (worded
// again from the channel, with the sensor's name of the moment); a header the user edited stays
// his.
void GraphWindow::relabel() {
  setWindowTitle(kCaption.text());
  if (header_->text() == madeHeader_) {
    madeHeader_ = madeHeader();
    header_->setText(madeHeader_);
  }
  clearCursor();
  chartView().update();
}

QString GraphWindow::panelText(int panel) const { return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString(); }

void GraphWindow::layoutWidgets() {
  const int w = width(), h = height();
  const int statusHeight = statusBar_->sizeHint().height();
  statusBar_->setGeometry(0, h - statusHeight, w, statusHeight);
  chart::ChartView& view = chartView();
  view.setGeometry(0, 0, std::max(1, w - 35), std::max(1, h - statusHeight));
  placeButtons(0);
  header_->setGeometry(static_cast<int>(w * 0.12), 4, static_cast<int>(w * 0.74), header_->sizeHint().height());
  header_->raise();
  chart::Chart& c = view.chart();
  c.topRoom = std::max(0, header_->geometry().bottom() + 1 + kHeaderGap - c.marginPixels);
  view.update();
}

GraphLoadResult GraphWindow::loadGraph() { return graph_->loadNewSamples(opening_.text().units); }

QString GraphWindow::scaleNote() const {
  const SingleColumnGraph::Channel& c = opening_.channel;
  return graph_->scaleNote(ColumnCaption(c.adapter, c.sensor, opening_.text()), langId());
}

// One value axis, on the left; beside it a press takes an end only within the axis's range.
AxisDrag::Axes GraphWindow::dragAxes() const { return {true, false, true}; }

QString GraphWindow::pictureTitle() const { return header_->text(); }

void GraphWindow::clearCursor() {
  const CursorTexts bare = BareCursorTexts(langId());
  panels_[0]->setText(bare.date);
  panels_[1]->setText(bare.time);
  panels_[2]->setText(bare.value);
  graph_->cursorPoint().clear();
}

// The measuring cursor: date, time and the value of the line under the pointer.
bool GraphWindow::followPointer(QPoint at) {
  chart::Chart& c = chartView().chart();
  if (!c.plotRect().contains(at)) {
    clearCursor();
    return true;
  }
  const chart::ChartSeries& line = graph_->valueLine();
  if (line.count() < 2) return true;
  const QPointF values = c.valuesAt(at);
  const std::optional<double> value = LineValueAt(line, values.x());
  const TextContext text = opening_.text();
  const CursorTexts texts = CursorTextsAt(values.x(), value, graph_->channel().type, text.units, text.language);
  panels_[0]->setText(texts.date);
  panels_[1]->setText(texts.time);
  panels_[2]->setText(texts.value);
  graph_->cursorPoint().clear();
  if (value) graph_->cursorPoint().addPoint(values.x(), *value, texts.label(), Qt::red);
  return true;
}

}  // namespace dalvo
