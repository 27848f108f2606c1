/*
 * Opens graph windows on the process shown in the main window's table. ConnectGraphCommand shows
 * two actions and ties them to the execute functions, which check that the table can be plotted,
 * gather what the graph needs from the form and hand it to a new window. A failed check returns
 * false before any status text changes. Panel 0 carries a wait text while the window is built.
 */
#include "app/GraphCommand.h"

#include <QAction>

#include "app/TForm1.h"
#include "graphs/ui/TfrmGraph.h"
#include "graphs/ui/TfrmGraphUnivers.h"
#include "model/Language.h"
#include "store/ProcessTable.h"

namespace dalvo {

namespace {
const MessagePair kPleaseWait{"Построение графиков, подождите", "Construction of graph, please wait"};
// Ends inside an open quotation mark that AGraphExecute closes: caption T1 with unit C gives Graph
// plotted "T1" (C).
const MessagePair kPlotted{"Построен график \"", "Graph plotted \""};
const MessagePair kPlottedSeveral{"Построены графики по нескольким столбцам", "Graphs plotted on multiple columns"};
}  // namespace

bool AGraphExecute(TForm1& form) {
  ProcessTable& table = form.table();
  const int column = form.tableSelection().left;
  if (column < ProcessTable::kFixedColumns || table.rowCount() < ProcessTable::kCaptionRows + 2) return false;
  // Table columns count the fixed ones, channels() does not: the first column after them is
  // channel 0.
  const int channelIndex = column - ProcessTable::kFixedColumns;
  if (channelIndex >= int(table.channels().size())) return false;
  const StoredChannel& c = table.channels()[std::size_t(channelIndex)];
  form.setPanelText(0, kPleaseWait.text());
  TfrmGraph::Opening opening;
  opening.paths = form.paths();
  opening.processFile = table.iniPath();
  // The column's own position in the sample rows: the table shows displayable channels only.
  opening.channel = {c.adapter, c.sensor, c.type, c.column};
  // A callback instead of a copy, so the window gets the context as it is at the time of the call.
  opening.textContext = [&form] { return form.textContext(); };
  opening.status = &form;
  opening.caption = table.cell(0, column);
  opening.unitCaption = table.cell(1, column);
  // A window of its own, closed with the main window.
  auto* window = new TfrmGraph(opening, form.refreshRegistry(), form.prompter(), &form);
  window->show();
  // Cleared before the result is reported, so the clearing cannot touch the new message.
  form.setPanelText(0, QString());
  form.ShowStatus(kPlotted.text() + opening.caption + QStringLiteral("\" (") + opening.unitCaption + QStringLiteral(")"));
  return true;
}

bool AGraphUniversExecute(TForm1& form) {
  ProcessTable& table = form.table();
  // The selection plays no part here, so the row count is the one condition.
  if (table.rowCount() < ProcessTable::kCaptionRows + 2) return false;
  form.setPanelText(0, kPleaseWait.text());
  auto* window = new TfrmGraphUnivers({form.paths(), table.iniPath(), [&form] { return form.textContext(); }, &form},
                                      form.refreshRegistry(), form.prompter(), &form);
  window->show();
  form.setPanelText(0, QString());
  form.ShowStatus(kPlottedSeveral.text());
  return true;
}

void ConnectGraphCommand(TForm1& form) {
  QAction* action = form.action(QStringLiteral("AGraph"));
  action->setVisible(true);
  QObject::connect(action, &QAction::triggered, &form, [&form] { AGraphExecute(form); });
  QAction* several = form.action(QStringLiteral("AGraphUnivers"));
  several->setVisible(true);
  QObject::connect(several, &QAction::triggered, &form, [&form] { AGraphUniversExecute(form); });
}

}  // namespace dalvo
