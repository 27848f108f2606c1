/*
 * Turns the main window's two graph actions into separate windows over the process on show. Both
 * open functions reject a table that is too short before they change any status text, then pass on
 * the paths, the process file, a text context callback, the status receiver and the file chooser.
 * The single graph also maps the selected table column to a stored channel, while the set window
 * is given none.
 */
#include "app/commands/GraphWindowCommands.h"

#include <QAction>

#include "app/main/MainWindow.h"
#include "graphs/ui/GraphWindow.h"
#include "graphs/ui/GraphSetWindow.h"
#include "model/Language.h"
#include "store/ProcessTable.h"

namespace dalvo {

namespace {
const MessagePair kPleaseWait{"Построение графиков, подождите", "Construction of graph, please wait"};
const MessagePair kPlotted{"Построен график \"", "Graph plotted \""};
const MessagePair kPlottedSeveral{"Построены графики по нескольким столбцам", "Graphs plotted on multiple columns"};
}  // namespace

bool OpenGraphWindow(MainWindow& form) {
  ProcessTable& table = form.table();
  const int column = form.tableSelection().left;
  if (column < ProcessTable::kFixedColumns || table.rowCount() < ProcessTable::kCaptionRows + 2) return false;
  const int channelIndex = column - ProcessTable::kFixedColumns;
  // With n channels the valid indices are 0 to n - 1. The index cannot be negative after the fixed
  // column test above, so the cast to size_t below keeps its value.
  if (channelIndex >= int(table.channels().size())) return false;
  const StoredChannel& c = table.channels()[std::size_t(channelIndex)];
  form.setPanelText(0, kPleaseWait.text());
  GraphWindow::Opening opening;
  opening.paths = form.paths();
  opening.processFile = table.iniPath();
  // The column's own position in the sample rows: the table shows displayable channels only.
  opening.channel = {c.adapter, c.sensor, c.type, c.column};
  opening.textContext = [&form] { return form.textContext(); };
  opening.status = &form;
  opening.files = &form.fileChooser();
  // A window of its own, closed with the main window.
  auto* window = new GraphWindow(opening, form.refreshRegistry(), form.prompter(), &form);
  window->show();
  form.setPanelText(0, QString());
  // Rows 0 and 1 of the column hold its caption and unit. The opening quote comes from kPlotted,
  // so only the closing one is added.
  form.showStatus(kPlotted.text() + table.cell(0, column) + QStringLiteral("\" (") + table.cell(1, column) + QStringLiteral(")"));
  return true;
}

bool OpenGraphSetWindow(MainWindow& form) {
  ProcessTable& table = form.table();
  if (table.rowCount() < ProcessTable::kCaptionRows + 2) return false;
  form.setPanelText(0, kPleaseWait.text());
  auto* window = new GraphSetWindow(
      {form.paths(), table.iniPath(), [&form] { return form.textContext(); }, &form, &form.fileChooser()},
                                    form.refreshRegistry(), form.prompter(), &form);
  window->show();
  form.setPanelText(0, QString());
  form.showStatus(kPlottedSeveral.text());
  return true;
}

// Call this once per window: a second call would connect the actions again, and one click would
// then open two graphs.
void ConnectGraphCommand(MainWindow& form) {
  QAction* action = form.action(QStringLiteral("AGraph"));
  action->setVisible(true);
  QObject::connect(action, &QAction::triggered, &form, [&form] { OpenGraphWindow(form); });
  QAction* several = form.action(QStringLiteral("AGraphUnivers"));
  several->setVisible(true);
  QObject::connect(several, &QAction::triggered, &form, [&form] { OpenGraphSetWindow(form); });
}

}  // namespace dalvo
