// The multi-column graph window: the set list and its configuration, the legend and point
// options, and the two value axes a drag may take. The graph itself is MultiColumnGraph, the
// rest GraphWindowBase.
#include "graphs/ui/GraphSetWindow.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "desktop/DialogPlacement.h"
#include "graphs/GraphSetChoice.h"
#include "graphs/chart/ui/ChartView.h"
#include "graphs/ui/GraphSetDialog.h"
#include "platform/IniFile.h"

namespace dalvo {

namespace {

// Connects the list of graph sets, the settings dialog and the view options to one graph. A chosen
// set travels from the list through an action to showSet, which reads the set's file, rebuilds the
// series and asks for a refresh; the samples then come in through loadGraph. setNumber_ holds the
// set on display and counts from 1, while the list index counts from 0. The base class reaches the
// graph through the overrides, so graph_ must exist before refreshing starts.
const MessagePair kShowLegend{"Показывать легенду", "Show legend"};
const MessagePair kConfig{"Свойства", "Settings"};

constexpr int kMinHeight = 260;
constexpr int kTopBarHeight = 30;
constexpr int kButtonColumn = 35;

}  // namespace

// The order matters: the actions must exist before their checked state is applied to the chart,
// the graph must have opened the process before showSet asks for its channels, and startFollowing
// comes last because the overrides use graph_ without a check.
GraphSetWindow::GraphSetWindow(const Opening& opening, RefreshRegistry& registry, Prompter& prompter, QWidget* parent)
    : GraphWindowBase("frmGraphUnivers", QString::fromLatin1(kGraphUSection), Kept::SizeAndPlace, kMinHeight, opening,
                      registry, prompter, parent) {
  setWindowTitle(GraphSetCaption({}, 1, langId()));
  createWidgets();
  createActions();

  setList_->addItems(GraphSetListTitles(opening.paths, langId()));
  graph_ = std::make_unique<MultiColumnGraph>(chartView().chart());
  graph_->open(opening.processFile);
  restoreSize();

  chartView().chart().legendVisible = aShowLegend_->isChecked();
  graph_->setShowPoints(aPoints_->isChecked());
  setNumber_ = ReadLastGraphSet(settings());
  {
    const QSignalBlocker quiet(setList_);
    // Set 7 is list index 6.
    setList_->setCurrentIndex(setNumber_ - 1);
  }
  // Passed as no choice of the user, so opening a window does not write the remembered set.
  showSet(setNumber_, false);
  layoutWidgets();
  startFollowing();
}

GraphSetWindow::~GraphSetWindow() = default;

void GraphSetWindow::createWidgets() {
  chart::Chart& c = chartView().chart();
  c.legendTop = 12;
  c.bottomAxis().labelSeparation = 60;
  setList_ = new QComboBox(this);
  setList_->setObjectName(QStringLiteral("ComboBoxProcList"));
  setList_->setMaxVisibleItems(20);
  setList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  configButton_ = new QPushButton(kConfig.text(), this);
  configButton_->setObjectName(QStringLiteral("btnConfig"));
  createPrintAndCopy();
}

void GraphSetWindow::createActions() {
  aShowLegend_ = addOption("AShowLegend", kShowLegend, "ShowLegend");
  aPoints_ = addPointsOption();
  // Has no text and is not put in the menu; it carries the list's choice to showSet.
  aSet_ = addCommand("ASet", {"", ""});
  aSetConfig_ = addCommand("ASetConfig", kConfig);
  QMenu* menu = popup();
  menu->addAction(aShowLegend_);
  menu->addAction(aPoints_);
  menu->addSeparator();
  menu->addAction(printAction());
  menu->addAction(clipboardAction());
  menu->addAction(savePictureAction());

  // The legend and the points change only how the chart is drawn, so a repaint is enough and no
  // samples are loaded.
  connect(aShowLegend_, &QAction::triggered, this, [this] {
    chartView().chart().legendVisible = aShowLegend_->isChecked();
    chartView().update();
  });
  connect(aPoints_, &QAction::triggered, this, [this] {
    graph_->setShowPoints(aPoints_->isChecked());
    chartView().update();
  });
  connect(aSet_, &QAction::triggered, this, [this] { showSet(setList_->currentIndex() + 1, true); });
  connect(aSetConfig_, &QAction::triggered, this, &GraphSetWindow::configureSet);
  // activated is sent for a user's pick only, not for setCurrentIndex, and also when the same
  // entry is picked again, which rebuilds the set.
  connect(setList_, &QComboBox::activated, aSet_, &QAction::trigger);
  connect(configButton_, &QPushButton::clicked, aSetConfig_, &QAction::trigger);
}

// A number outside the range changes nothing; this also covers a list without a selection, whose
// index -1 arrives as 0. The set file is read anew on each call, so changes written by
// configureSet show up here.
void GraphSetWindow::showSet(int number, bool usersChoice) {
  if (number < 1 || number > kGraphSetCount) return;
  setNumber_ = number;
  if (usersChoice) WriteLastGraphSet(settings(), number);
  const GraphSetFile set(opening().paths, number);
  setWindowTitle(GraphSetCaption(set.title(), number, langId()));
  graph_->buildSet(SeriesOfSet(set, graph_->channels(), opening().text()));
  requestRefresh();
}

void GraphSetWindow::configureSet() {
  // Brings the window in line with the list first, so the set edited below is the one on display.
  showSet(setList_->currentIndex() + 1, true);
  GraphSetFile set(opening().paths, setNumber_);
  const std::vector<GraphChannel>& channels = graph_->channels();
  // One context serves both reading and writing the settings, so both sides work with the same
  // language, units and names even if the main window's change while the dialog is open.
  const TextContext text = opening().text();
  GraphSetDialog dialog(setNumber_, set.title(), channels, set.channelSettings(channels, text, GraphSetFile::StyleRun::EveryRow),
                         langId(), this);
  // Sized before it is moved, because the position is worked out from the frame's size.
  dialog.adjustSize();
  dialog.move(ConfigDialogPosition(ReadSetupPosition(settings()), dialog.frameGeometry().size(),
                                   frameGeometry().width(), availableScreenSize()));
  dialog.exec();
  // The place is stored however the dialog was closed.
  WriteSetupPosition(settings(), dialog.pos());
  // Written ahead of the Cancel check, so Escape drops the rows but not the title.
  set.writeTitle(dialog.title());
  if (dialog.outcome() == GraphSetDialog::Outcome::Cancel) return;
  set.writeChannels(dialog.settings(), channels, text);
  // Titles are read back from the files after writing, and only the edited set's entry is
  // replaced; value() gives an empty text if the index is out of range.
  setList_->setItemText(setNumber_ - 1, GraphSetListTitles(opening().paths, langId()).value(setNumber_ - 1));
  // The set was already remembered at the start, so this call only rebuilds it.
  showSet(setNumber_, false);
}

void GraphSetWindow::layoutWidgets() {
  const int w = width(), h = height();
  setList_->move(4, 4);
  // The list takes its preferred width but leaves 160 for the rest of the bar, and its limit never
  // falls below 120: a window 600 wide allows 440, one 250 wide allows 120.
  setList_->resize(std::min(setList_->sizeHint().width(), std::max(120, w - 160)), setList_->sizeHint().height());
  configButton_->move(setList_->x() + setList_->width() + 20, 3);
  // Fills the space below the top bar and left of the button column: 600 by 400 gives a chart of
  // 565 by 370. The lower bound of 1 keeps the size positive in a tiny window.
  chartView().setGeometry(0, kTopBarHeight, std::max(1, w - kButtonColumn), std::max(1, h - kTopBarHeight));
  placeButtons(kTopBarHeight);
}

// The set list, the button, and the set built again for its caption and its series' default
// names, which follow the language.
void GraphSetWindow::relabel() {
  configButton_->setText(kConfig.text());
  const QStringList titles = GraphSetListTitles(opening().paths, langId());
  // Changing the texts in place keeps the selected entry, which clearing and refilling the list
  // would lose.
  for (int i = 0; i < setList_->count() && i < titles.size(); ++i) setList_->setItemText(i, titles[i]);
  showSet(setNumber_, false);
  layoutWidgets();
}

// Only the units are passed on; names and language take effect when showSet builds the series.
GraphLoadResult GraphSetWindow::loadGraph() { return graph_->loadNewSamples(opening().text().units); }

// The left value axis and the time axis; the right axis keeps the range the undone zoom gave
// back (or the one its labels were dragged to).
void GraphSetWindow::fitAll() {
  for (AxisEnd end : {AxisEnd::LeftTop, AxisEnd::LeftBottom, AxisEnd::TimeStart, AxisEnd::TimeEnd})
    RefitAxisEnd(*graph_, end);
}

// A value axis may be dragged when a series lies on it; beside the plot anywhere on its side.
AxisDrag::Axes GraphSetWindow::dragAxes() const {
  return {graph_->leftAxisEntry() >= 0, graph_->rightAxisEntry() >= 0, false};
}

}  // namespace dalvo
