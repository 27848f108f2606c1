// The preview window's tool bar and commands.
#include "reports/ui/ReportPreview.h"

#include <QAction>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "widgets/FileChooser.h"
#include "widgets/MenuMarks.h"
#include "desktop/FileDialogFolders.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "reports/ReportFind.h"
#include "reports/ReportPainter.h"
#include "reports/ui/ReportPageView.h"

namespace dalvo {

namespace {

// The Russian text comes first, the English second. Texts ending in a space are prefixes to which
// a title, path or search text is appended; %1 and %2 are filled by arg().
const MessagePair kCaption{"Предварительный просмотр: ", "Preview: "};
const MessagePair kPrint{"Печать...", "Print..."};
const MessagePair kExport{"Экспорт", "Export"};
const MessagePair kPageSetup{"Параметры страницы...", "Page setup..."};
const MessagePair kFirst{"Первая страница", "First page"};
const MessagePair kPrevious{"Предыдущая страница", "Previous page"};
const MessagePair kNext{"Следующая страница", "Next page"};
const MessagePair kLast{"Последняя страница", "Last page"};
const MessagePair kOf{"из %1", "of %1"};
const MessagePair kFind{"Найти", "Find"};
const MessagePair kFindPlaceholder{"Текст для поиска", "Text to find"};
const MessagePair kNotFound{"Текст не найден: ", "Text not found: "};
const MessagePair kFitWidth{"По ширине", "Page width"};
const MessagePair kWholePage{"Страница целиком", "Whole page"};
const MessagePair kExportTitle{"Экспорт отчета", "Export the report"};
const MessagePair kExporting{"Экспорт отчета...", "Exporting the report..."};
const MessagePair kPrinting{"Печать отчета...", "Printing the report..."};
const MessagePair kCancel{"Отмена", "Cancel"};
const MessagePair kExported{"Отчет записан в файл ", "Report written to "};
const MessagePair kPageStatus{"Страница %1 из %2", "Page %1 of %2"};

// Entry i of this list is entry i + 2 of the zoom box, after the two fitted modes. buildToolBar,
// zoomName and applyZoom all count on that offset.
constexpr int kPercents[] = {50, 75, 100, 150, 200};

// The zoom a preview opens with is the one chosen last: [ReportPreview] Zoom of the settings
// file, "PageWidth", "WholePage" or a percentage of the list.
const QString kSection = QStringLiteral("ReportPreview");
const QString kZoomKey = QStringLiteral("Zoom");
const QString kZoomNames[] = {QStringLiteral("PageWidth"), QStringLiteral("WholePage")};

// Index 0 gives "PageWidth" and index 3 gives kPercents[1], "75". The index must be one of the
// zoom box's entries, as nothing checks it here.
QString zoomName(int index) { return index < 2 ? kZoomNames[index] : QString::number(kPercents[index - 2]); }

// Runs zoomName backwards by trying each index in turn. A name that matches none, such as "120",
// gives 0, the page width.
int zoomIndex(const QString& name) {
  for (int i = 0; i < 2 + int(std::size(kPercents)); ++i)
    if (zoomName(i) == name) return i;
  return 0;
}

}  // namespace

// The layout is built from the member data_, because the parameter has been moved from by then.
// That needs data_ to stay declared before layout_, since members are initialized in order of
// declaration.
ReportPreview::ReportPreview(ReportData data, Prompter& prompter, FileChooser& files, IniFile& settings,
                             QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      data_(std::move(data)),
      layout_(data_),
      prompter_(prompter),
      files_(files),
      settings_(settings) {
  setObjectName(QStringLiteral("frmReportPreview"));
  // Closing deletes the window, so it has to be created with new, and a pointer to it must not be
  // used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kCaption.text() + data_.title);
  view_ = new ReportPageView(data_, layout_, this);
  setCentralWidget(view_);
  // The tool bar reads the layout and fills zoom_ and pageBox_, so it comes after the view and
  // before restoreZoom and pageChanged, which use those widgets.
  buildToolBar();
  restoreZoom();
  connect(view_, &ReportPageView::currentPageChanged, this, &ReportPreview::pageChanged);
  resize(900, 1000);
  // restoreZoom made the view report page 0 before the signal was connected, and the view does not
  // report the same page twice. The page box and the status line are therefore filled by hand.
  pageChanged(0);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar() {
  QToolBar* bar = addToolBar(QString());
  bar->setObjectName(QStringLiteral("PreviewToolBar"));
  bar->setMovable(false);
  QStyle* s = style();

  QAction* printAction = bar->addAction(s->standardIcon(QStyle::SP_FileIcon), kPrint.text(), this, &ReportPreview::print);
  printAction->setObjectName(QStringLiteral("APrint"));
  // The standard icon set above is the fallback when the theme has no printer icon.
  printAction->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), printAction->icon()));
  printAction->setShortcut(QKeySequence::Print);
  // Page setup belongs to printing and sits in the print button's menu, which leaves the narrow
  // window's tool bar room for the find field.
  auto* printMenu = new QMenu(this);
  printMenu->setObjectName(QStringLiteral("PopupMenuPrint"));
  KeepMenuMarked(*printMenu);
  QAction* setup = printMenu->addAction(kPageSetup.text(), this, &ReportPreview::pageSetup);
  setup->setObjectName(QStringLiteral("APageSetup"));
  // The bar creates the button itself when the action is added, so it can only be fetched
  // afterwards.
  if (auto* printButton = qobject_cast<QToolButton*>(bar->widgetForAction(printAction))) {
    // Without a desktop icon theme the icon is a blank page: the caption says what it does.
    printButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    printButton->setMenu(printMenu);
    // A click on the button prints and only its arrow opens the menu. The export button below has
    // no command of its own, so there any click opens the list of formats.
    printButton->setPopupMode(QToolButton::MenuButtonPopup);
  }

  auto* exportMenu = new QMenu(this);
  exportMenu->setObjectName(QStringLiteral("PopupMenuExport"));
  KeepMenuMarked(*exportMenu);
  for (const ReportFormat format : AllReportFormats()) {
    // The format is captured by value, as the loop variable is gone by the time the entry is
    // chosen.
    QAction* a = exportMenu->addAction(ReportFormatFilter(format), this, [this, format] { exportAs(format); });
    a->setObjectName(QStringLiteral("AExport") + ReportFormatExtension(format).toUpper());
  }
  auto* exportButton = new QToolButton(bar);
  exportButton->setObjectName(QStringLiteral("sbExport"));
  exportButton->setText(kExport.text());
  exportButton->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
  exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  exportButton->setPopupMode(QToolButton::InstantPopup);
  exportButton->setMenu(exportMenu);
  bar->addWidget(exportButton);

  bar->addSeparator();

  zoom_ = new QComboBox(bar);
  zoom_->setObjectName(QStringLiteral("ComboBoxZoom"));
  zoom_->addItem(kFitWidth.text());
  zoom_->addItem(kWholePage.text());
  for (int p : kPercents) zoom_->addItem(QStringLiteral("%1 %").arg(p));
  // Connected only after the box is filled: the first item added changes the index from -1 to 0,
  // which would call zoomChosen and overwrite the saved zoom before restoreZoom reads it.
  connect(zoom_, &QComboBox::currentIndexChanged, this, &ReportPreview::zoomChosen);
  bar->addWidget(zoom_);
  bar->addSeparator();

  // Each button passes a function from the current page to the page wanted, run at the click. Its
  // result may lie outside the report, -1 for "previous" on page 0 for instance, because showPage
  // clamps it.
  const auto nav = [&](const MessagePair& text, QStyle::StandardPixmap icon, const char* name, auto target) {
    QAction* a = bar->addAction(s->standardIcon(icon), text.text(), this, [this, target] { view_->showPage(target(view_->currentPage())); });
    a->setObjectName(QLatin1String(name));
  };
  // The page count is taken once, for this target, the page box's range and the label, so the
  // layout must keep its number of pages while the window is open.
  const int last = layout_.pageCount() - 1;
  nav(kFirst, QStyle::SP_MediaSkipBackward, "AFirstPage", [](int) { return 0; });
  nav(kPrevious, QStyle::SP_MediaSeekBackward, "APriorPage", [](int p) { return p - 1; });
  pageBox_ = new QSpinBox(bar);
  pageBox_->setObjectName(QStringLiteral("EditPage"));
  pageBox_->setRange(1, layout_.pageCount());
  // Without this, typing 12 would first jump to page 1. The value now counts once Enter is pressed
  // or the box loses focus.
  pageBox_->setKeyboardTracking(false);
  // The box counts pages from 1, the view from 0.
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { view_->showPage(v - 1); });
  bar->addWidget(pageBox_);
  pageCount_ = new QLabel(kOf.text().arg(layout_.pageCount()), bar);
  pageCount_->setObjectName(QStringLiteral("LabelPageCount"));
  bar->addWidget(pageCount_);
  nav(kNext, QStyle::SP_MediaSeekForward, "ANextPage", [](int p) { return p + 1; });
  nav(kLast, QStyle::SP_MediaSkipForward, "ALastPage", [last](int) { return last; });
  bar->addSeparator();

  find_ = new QLineEdit(bar);
  find_->setObjectName(QStringLiteral("EditFind"));
  find_->setPlaceholderText(kFindPlaceholder.text());
  // Wide enough for its placeholder, so a narrow window does not squeeze it to a sliver.
  find_->setMinimumWidth(find_->fontMetrics().horizontalAdvance(kFindPlaceholder.text()) + 16);
  find_->setMaximumWidth(220);
  bar->addWidget(find_);
  QAction* findAction = bar->addAction(kFind.text(), this, [this] { findNext(find_->text()); });
  findAction->setObjectName(QStringLiteral("AFind"));
  findAction->setShortcut(QKeySequence::FindNext);
  // Enter in the field triggers the same action as the button and the shortcut, so all three
  // search alike.
  connect(find_, &QLineEdit::returnPressed, findAction, &QAction::trigger);
}

// Sets the view only and writes nothing, so that restoreZoom can share it with zoomChosen.
void ReportPreview::applyZoom(int index) {
  if (index == 0) view_->setZoom(ReportPageView::ZoomMode::FitWidth);
  else if (index == 1) view_->setZoom(ReportPageView::ZoomMode::WholePage);
  else view_->setZoom(ReportPageView::ZoomMode::Percent, kPercents[index - 2]);
}

void ReportPreview::zoomChosen(int index) {
  applyZoom(index);
  // The name is stored rather than the index, so a saved choice keeps its meaning if percentages
  // are added to the list.
  settings_.writeString(kSection, kZoomKey, zoomName(index));
}

void ReportPreview::restoreZoom() {
  const int index = zoomIndex(settings_.readString(kSection, kZoomKey));
  // Keeps setCurrentIndex from calling zoomChosen, which would write back the setting just read.
  // The view is then set by the direct call, which is also needed for index 0, where the box does
  // not change at all.
  const QSignalBlocker quiet(zoom_);
  zoom_->setCurrentIndex(index);
  applyZoom(index);
}

void ReportPreview::pageChanged(int page) {
  {
    // Without the blocker the box would answer with showPage, and scrolling by hand would snap to
    // the top of each page it reached. The block ends with the inner scope.
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(page + 1);
  }
  statusBar()->showMessage(kPageStatus.text().arg(page + 1).arg(layout_.pageCount()));
}

bool ReportPreview::findNext(const QString& text) {
  // A changed text forgets the last match, so the search starts from the page on show. The same
  // text goes on from the page and item of the last match.
  if (text != findText_) {
    found_.reset();
    findText_ = text;
  }
  const std::optional<ReportMatch> match = found_ ? FindInReport(data_, layout_, text, found_->page, found_->item)
                                                  : FindInReport(data_, layout_, text, view_->currentPage());
  // Called for a failed search too, which removes the old mark. found_ is left as it was then, so
  // asking again for the same text starts from the same place.
  view_->showMatch(match);
  if (!match) {
    statusBar()->showMessage(kNotFound.text() + text);
    return false;
  }
  found_ = match;
  return true;
}

bool ReportPreview::exportTo(ReportFormat format, const QString& path) {
  // The maximum is at least 1 because a range of 0 to 0 would turn the bar into a busy indicator.
  QProgressDialog progress(kExporting.text(), kCancel.text(), 0, std::max(1, data_.rowCount), this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  // Handling events inside the callback lets the Cancel button be pressed while the export runs;
  // returning false passes the cancellation on to ExportReport.
  const ReportExportOutcome outcome = ExportReport(data_, format, path, [&progress](int done, int) {
    progress.setValue(done);
    QApplication::processEvents();
    return !progress.wasCanceled();
  });
  progress.reset();
  if (outcome.status == ReportExportOutcome::Status::Failed)
    prompter_.ask(ReportExportFailureText(outcome), PromptIcon::Warning, PromptButtons::Ok);
  // What the format made of the report's texts is said with the outcome.
  QStringList said{kExported.text() + QDir::toNativeSeparators(path)};
  said << ReportExportNotes(outcome, langId());
  // Notes follow the path after "; ". An outcome that is neither failed nor written shows no
  // message at all.
  if (outcome.written()) statusBar()->showMessage(said.join(QStringLiteral("; ")));
  return outcome.written();
}

void ReportPreview::exportAs(ReportFormat format) {
  const QString ext = ReportFormatExtension(format);
  // Folder and name are joined without a separator, so a folder has to come with its own at the
  // end.
  const QString offered = SavedFileFolder(settings_, SavedFileKind::Report) + FileNameOfTitle(data_.title, QStringLiteral("Report")) + QLatin1Char('.') + ext;
  QString path = files_.chooseSaveFile(this, kExportTitle.text() + QStringLiteral(" (") + ReportFormatFilter(format) + QLatin1Char(')'),
                                       offered, FileDialogFilters(ReportFormatFilter(format)));
  if (path.isEmpty()) return;
  // The extension is added, not exchanged: "march" taken for another format becomes "march.pdf"
  // when the extension is "pdf". The folder is remembered before the export, so it is kept even if
  // the export fails.
  if (ReportFormatOfPath(path) != format) path += QLatin1Char('.') + ext;
  RememberSavedFileFolder(settings_, SavedFileKind::Report, path);
  exportTo(format, path);
}

// Created at first use and kept, so other choices made in the dialogs last from one print to the
// next. Paper, orientation and margins are set again on every call, replacing what a dialog chose
// for them.
QPrinter& ReportPreview::printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(data_.title);
  }
  // The template decides the paper and its orientation; the page carries its own margins.
  printer_->setFullPage(true);
  printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      layout_.pageTemplate().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
  return *printer_;
}

void ReportPreview::pageSetup() {
  QPageSetupDialog dialog(&printer(), this);
  dialog.exec();
  printer();  // the orientation stays the template's
}

void ReportPreview::print() {
  QPrinter& p = printer();
  // Offers the whole report each time, as the printer still holds the range of the print before.
  p.setFromTo(1, layout_.pageCount());
  QPrintDialog dialog(&p, this);
  dialog.setMinMax(1, layout_.pageCount());
  if (dialog.exec() != QDialog::Accepted) return;
  // The printer counts pages from 1 and gives 0 when no range is set, which here means the whole
  // report. Pages 2 to 4 become 1 to 3, with the progress running from 1 to 4.
  const int from = p.fromPage() > 0 ? p.fromPage() - 1 : 0;
  const int to = p.toPage() > 0 ? p.toPage() - 1 : layout_.pageCount() - 1;
  QProgressDialog progress(kPrinting.text(), kCancel.text(), from, to + 1, this);
  progress.setWindowModality(Qt::WindowModal);
  QPainter painter;
  if (!painter.begin(&p)) return;
  // Dots per millimetre: 600 dpi gives about 23.6.
  const double pxPerMm = p.resolution() / 25.4;
  ReportPagePainter pagePainter(layout_, data_);
  for (int page = from; page <= to; ++page) {
    // begin() has already opened the first page, so a new one is started only before the pages
    // that follow.
    if (page > from) p.newPage();
    pagePainter.paint(painter, pxPerMm, page);
    progress.setValue(page + 1);
    QApplication::processEvents();
    if (progress.wasCanceled()) {
      // Drops the print job; the painter is still ended after the loop.
      p.abort();
      break;
    }
  }
  painter.end();
}

}  // namespace dalvo
