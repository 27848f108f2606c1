// Report commands of the main window. The report reads the table as shown: the columns are
// found among the table's captions, and the rows come from a table of the report's own over the
// same process, so the preview stays whole when the window shows another process.
#include "app/commands/ReportCommands.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

#include "app/main/MainWindow.h"
#include "app/main/StatusPanels.h"
#include "store/ProcessStore.h"
#include "store/ProcessTable.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportSettings.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportSettingsDialog.h"

namespace dalvo {

namespace {

const MessagePair kCantRead{"Не удается прочитать файл данных ", "Can't read data file "};

QString reportItemName(int n) { return QStringLiteral("itmReport") + QString::number(n); }

}  // namespace

void ConnectReportCommands(MainWindow& w) {
  QAction* tune = w.action(QStringLiteral("itmReportTune"));
  tune->setVisible(true);
  QObject::connect(tune, &QAction::triggered, &w, [&w] {
    w.openSettingsDialog(SettingsDialog::Reports,
                         [&w] { return new ReportSettingsDialog(w.paths(), w.prompter(), &w); });
  });

  QMenu* print = w.menu(QStringLiteral("itmPrint"));
  for (int n = 1; n <= kReportCount; ++n) {
    auto* item = new QAction(&w);
    item->setObjectName(reportItemName(n));
    item->setVisible(false);
    QObject::connect(item, &QAction::triggered, &w, [&w, n] { BuildReport(w, n); });
    print->addAction(item);
  }
  // The print menu is a submenu of File: reading the file when File opens shows the submenu
  // as soon as one report is visible, and reading it again when it opens keeps it current.
  QObject::connect(w.menu(QStringLiteral("itmFile")), &QMenu::aboutToShow, &w, [&w] { RefreshPrintMenu(w); });
  QObject::connect(print, &QMenu::aboutToShow, &w, [&w] { RefreshPrintMenu(w); });
  RefreshPrintMenu(w);
}

void RefreshPrintMenu(MainWindow& w) {
  const IniFile reports(w.paths().reportsFile());
  const std::vector<ReportMenuItem> items = ReadReportMenu(reports);
  std::size_t next = 0;
  for (int n = 1; n <= kReportCount; ++n) {
    QAction* item = w.action(reportItemName(n));
    const bool visible = next < items.size() && items[next].number == n;
    if (visible) item->setText(items[next++].caption);
    item->setVisible(visible);
  }
}

namespace {

ReportPreview* openReport(MainWindow& w, const ReportDefinition& definition, const ReportColumns& columns) {
  if (columns.empty()) {
    w.prompter().ask(NoReportDataText(), PromptIcon::Warning, PromptButtons::Ok);
    return nullptr;
  }
  auto rows = std::make_shared<ProcessTable>(w.textContext());
  if (rows->load(w.currentProcess()) != ProcessTable::LoadResult::Ok) {
    w.prompter().ask(kCantRead.text() + SampleFilePath(w.currentProcess()), PromptIcon::Warning, PromptButtons::Ok);
    return nullptr;
  }
  const auto* memo = w.findChild<QPlainTextEdit*>(QStringLiteral("MemoComment"));
  ReportData data = MakeReportData(definition, columns, rows, memo ? memo->toPlainText() : QString());
  auto* preview = new ReportPreview(std::move(data), w.prompter(), w.fileChooser(), w.settings(), &w);
  preview->show();
  return preview;
}

}  // namespace

ReportPreview* BuildReport(MainWindow& w, int number) {
  const ReportDefinition definition = ReadReportDefinition(IniFile(w.paths().reportsFile()), number);
  const ReportColumns columns =
      w.currentProcess().isEmpty() ? ReportColumns{} : ResolveReportColumns(definition, w.table());
  w.showStatus(BuildingReportText());
  ReportPreview* preview = openReport(w, definition, columns);
  // Built or not, the status line no longer says it is being built; the history keeps the line.
  w.setPanelText(StatusPanels::MessagePanel, QString());
  return preview;
}

}  // namespace dalvo
