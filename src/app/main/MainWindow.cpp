// The main window: widgets, start-up, exit, status bar and refresh polling.
#include "app/main/MainWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include "desktop/ColumnWidths.h"
#include "desktop/HelpPages.h"
#include "app/table/ClipboardCopy.h"
#include "app/table/CommentEditor.h"
#include "app/help/HelpKey.h"
#include "app/device/DeviceIntegration.h"
#include "widgets/FileChooser.h"
#include "graphs/GraphSetMigration.h"
#include "widgets/GuiPrompter.h"
#include "app/dialogs/LanguageDialog.h"
#include "app/main/LinkIndicator.h"
#include "app/table/ProcessBrowser.h"
#include "app/table/ProcessTableModel.h"
#include "desktop/SettingsKeys.h"
#include "desktop/StartupRules.h"
#include "app/main/StatusHistory.h"
#include "app/main/SettingsWriteWarnings.h"
#include "app/main/StatusPanels.h"
#include "app/table/StringGrid.h"
#include "model/Language.h"
#include "model/Measurement.h"
#include "model/UnitSettingsFile.h"

namespace dalvo {

namespace {

// Width of the process list: room for a line like "14 сентября 2020, 09:30:00 - 15 сентября
// 2020, 10:00:00" without a horizontal scroll bar.
int processListWidth(const QFontMetrics& fm) {
  return fm.horizontalAdvance(QStringLiteral("14 сентября 2020, 09:30:00 - 15 сентября 2020, 10:00:00")) + 28;
}

// Builds the folder's name as text with the platform's separators and a closing one: root
// "C:/Dalvo" and "Data" give "C:\Dalvo\Data\" on Windows.
QString shownFolder(const ProgramPaths& paths, const char* folder) {
  return QDir::toNativeSeparators(paths.root() + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/'));
}

}  // namespace

// paths_ is declared ahead of settings_ and alarm_ in the class, so it is ready when they take
// their file names from it. Keep that order of declaration.
MainWindow::MainWindow(const Options& options, QWidget* parent)
    : QMainWindow(parent),
      paths_(options.home.isEmpty() ? QDir::currentPath() : QDir(options.home).absolutePath()),
      settings_(paths_.settingsFile()),
      alarm_(paths_.alarmFile()) {
  setObjectName(QStringLiteral("FormMain"));
  setProperty("helpContext", help::kMainWindow);
  // A prompter or file chooser passed in stays the caller's and must outlive the window. One made
  // here is owned through the matching unique_ptr, while the plain pointer is what the rest of the
  // code uses in both cases.
  if (options.prompter) {
    prompter_ = options.prompter;
  } else {
    ownPrompter_ = std::make_unique<GuiPrompter>();
    ownPrompter_->setParentWindow(this);
    prompter_ = ownPrompter_.get();
  }
  // Takes the prompter by reference, so it can only be made after the choice above.
  writeWarnings_ = std::make_unique<SettingsWriteWarnings>(*prompter_);
  if (options.fileChooser) {
    fileChooser_ = options.fileChooser;
  } else {
    ownFileChooser_ = std::make_unique<PlatformFileChooser>();
    fileChooser_ = ownFileChooser_.get();
  }
  // Filled before createWidgets, which hands text_ to the process browser.
  text_.names = SensorNames(paths_.aliasFile());
  text_.units = ReadUnitSettings(paths_.dimensionsFile());
  setMinimumSize(kMinimumSize);
  createActions();
  createWidgets();
  createMenus();
  history_ = std::make_unique<StatusHistory>(settings_, this);
  refreshTimer_.setObjectName(QStringLiteral("RefreshTimer"));
  refreshTimer_.setInterval(kRefreshPollMs);
  // Only connected here. The timer starts at the end of runStartup, so an abandoned start-up never
  // ticks.
  connect(&refreshTimer_, &QTimer::timeout, this, &MainWindow::refreshTick);
  // Comes last because it uses the grid, the status panels, the alarm boxes and the history made
  // above.
  runStartup(options);
}

// The body runs before members and child widgets are destroyed, so the status bar still exists
// here. Deleting the object also takes it off this window's list of children, so it is not deleted
// twice. device_ goes next, as the last member declared, and the widgets follow in the base class.
MainWindow::~MainWindow() {
  delete clipboardCopy_;  // its worker reports to the status bar: it ends before the bar goes
}

void MainWindow::createWidgets() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(2);

  auto* content = new QVBoxLayout;
  content->setContentsMargins(4, 4, 4, 0);
  content->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);

  list_ = new QListWidget(central);
  list_->setObjectName(QStringLiteral("ListBox1"));
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  top->addWidget(list_);

  commentFrame_ = new QGroupBox(central);
  commentFrame_->setObjectName(QStringLiteral("GroupBoxComment"));
  auto* frameLayout = new QVBoxLayout(commentFrame_);
  frameLayout->setContentsMargins(6, 4, 6, 6);
  memo_ = new QPlainTextEdit(commentFrame_);
  memo_->setObjectName(QStringLiteral("MemoComment"));
  frameLayout->addWidget(memo_);
  top->addWidget(commentFrame_, 1);

  // Seven text lines plus 16 pixels: a font 16 high gives 7 * 16 + 16 = 128. The list and the
  // comment box share this height, and the table below takes the rest of the window.
  const int topHeight = 7 * list_->fontMetrics().height() + 16;
  list_->setFixedHeight(topHeight);
  commentFrame_->setFixedHeight(topHeight);
  content->addLayout(top);

  model_ = new ProcessTableModel(this);
  grid_ = new StringGrid(model_, central);
  content->addWidget(grid_, 1);
  outer->addLayout(content, 1);

  statusPanels_ = new StatusPanels(central);
  outer->addWidget(statusPanels_);
  setCentralWidget(central);

  // The comment editor comes first because the process browser is given it, together with the list
  // and the grid.
  comment_ = new CommentEditor(memo_, *prompter_, this);
  browser_ = new ProcessBrowser(paths_, text_, *prompter_, *this, list_, grid_, comment_, this);
  connect(browser_, &ProcessBrowser::tableFilled, this, &MainWindow::tableFilled);

  // history_ is still null here, as it is created after createWidgets returns. The lambda reads it
  // at the click, not now.
  connect(statusPanels_, &StatusPanels::historyButtonClicked, this, [this] { history_->toggle(); });
  // The acquisition reports the press ("Pressed the cancel button") when it sets its flag.
  connect(statusPanels_, &StatusPanels::cancelClicked, this, &MainWindow::cancelRequested);
  clipboardCopy_ = new ClipboardCopy(*statusPanels_, *this, this);
  // No pointer is kept: the window, as parent, deletes it.
  new HelpKey(this);
  // The same button also emits cancelRequested above, so one press reaches both the acquisition
  // and a running copy.
  connect(statusPanels_, &StatusPanels::cancelClicked, clipboardCopy_, &ClipboardCopy::cancel);
  connect(statusPanels_, &StatusPanels::portMenuRequested, this, &MainWindow::portMenuRequested);
}

void MainWindow::runStartup(const Options& options) {
  EnsureFolder(paths_.dataDir(), shownFolder(paths_, "Data"), *prompter_);
  // The graph sets are migrated only in the start that creates the Config folder; later starts
  // find it in place and skip this.
  if (EnsureFolder(paths_.configDir(), shownFolder(paths_, "Config"), *prompter_) == FolderState::Created)
    MigrateGraphSets(settings_, paths_);

  // A missing key counts as "No". The test is for that exact text, so any other value, "no"
  // included, switches the log on.
  comPortLog_ = settings_.readString(keys::kConfig, keys::kComPortLog, QStringLiteral("No")) != QLatin1String("No");

  // "Eng" selects English and any other stored text Russian; only an empty value brings up the
  // question.
  const QString lang = settings_.readString(keys::kConfig, keys::kLangId);
  if (lang.isEmpty()) {
    const std::optional<int> chosen = LanguageDialog::ask();
    if (!chosen) {
      // Leaves before the device link is made, the start is counted and the timer runs. The caller
      // must check startAbandoned() and not show the window.
      startAbandoned_ = true;
      return;
    }
    setLanguage(*chosen);
  } else
    setLanguage(lang == QLatin1String("Eng") ? LangEnglish : LangRussian);

  placeWindow();
  grid_->setMinColumnWidth(
      ClampMinColumnWidth(settings_.readInteger(keys::kConfig, keys::kColWidth, kDefaultMinColumnWidth)));
  readAlarmSwitches();
  flashReadEnabled_ = settings_.readYes(keys::kConfig, keys::kFlash);

  comPortNumber_ = ValidPortNumber(settings_.readInteger(keys::kConfig, keys::kComPortNumber, 1));
  const QString storedPort = settings_.readString(keys::kConfig, keys::kComPortNumber);
  // Brings the file in line with the number in use: if that is 1 and the file holds "01", the
  // texts differ and 1 is written. A missing key stays missing.
  if (!storedPort.isEmpty() && storedPort != QString::number(comPortNumber_))
    settings_.writeInteger(keys::kConfig, keys::kComPortNumber, comPortNumber_);
  // Language, port number and this panel are set before the device link is created, since the link
  // is given this window and works alongside it.
  statusPanels_->setPanelText(StatusPanels::PortPanel, QStringLiteral("COM") + QString::number(comPortNumber_));
  // The worker rebuilds the port menu and opens the port; the window goes on meanwhile.
  if (options.device) device_ = std::make_unique<DeviceIntegration>(*this, *options.device);

  CountStart(settings_);

  applyCaptions();
  buildProcessList();
  // Clearing has to come before registering, or the window's own event would be dropped too.
  // Setting the event at once makes the first tick fill the table.
  refresh_.clear();
  ownEvent_ = refresh_.registerEvent();
  ownEvent_->set();
  refreshTimer_.start();
}

void MainWindow::placeWindow() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen a plain 1024 x 768 area stands in, so the placement always has
  // something to work with.
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // The frame is unknown until the window manager has framed the shown window; fitOnScreen
  // corrects the place then.
  const WindowPlacement placement = PlaceMainWindow(settings_, available, minimumSize());
  // Size and place are applied for a maximised start as well, which gives the window a normal size
  // to return to.
  resize(placement.rect.size());
  move(placement.rect.topLeft());
  startMaximized_ = placement.maximized;
  if (startMaximized_) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::fitOnScreen() {
  // A maximised or full-screen window is placed by the system, and a hidden one has no frame to
  // measure yet.
  if (isMaximized() || isFullScreen() || !isVisible()) return;
  const QScreen* where = screen();
  if (!where) return;
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  // The frame's thickness on each side, from the outer and inner rectangles; a title bar 30 high
  // gives a top margin of 30.
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  const QRect fitted = KeepFrameInside(outer, where->availableGeometry(), minimumSize(), frame);
  if (fitted == outer) return;
  // resize() takes the size without the frame, move() the corner with it, so only the size is
  // reduced. A fitted 800 x 600 with margins 1, 30, 1, 1 becomes 798 x 569.
  resize(fitted.size().shrunkBy(frame));
  move(fitted.topLeft());
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Put off to the event loop, so that the frame is measured after the show event has been
  // handled.
  QTimer::singleShot(0, this, &MainWindow::fitOnScreen);
}

void MainWindow::readAlarmSwitches() {
  cbAlarmEnable_->setChecked(alarm_.readYes(keys::kAlarmGlobal, keys::kAlarmEnable));
  cbErrorEnable_->setChecked(alarm_.readYes(keys::kAlarmGlobal, keys::kErrorEnable));
}

int MainWindow::minColumnWidth() const { return grid_->minColumnWidth(); }

void MainWindow::showStatus(const QString& text) {
  // Widgets may only be touched on their own thread. A call from another thread is queued with its
  // own copy of the text and returns at once, before the text is on show.
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(
        this, [this, text] { showStatus(text); }, Qt::QueuedConnection);
    return;
  }
  statusPanels_->setPanelText(StatusPanels::MessagePanel, text);
  // No history exists yet while the constructor creates the widgets; a status from that time
  // reaches only the panel.
  if (history_) history_->addLine(text);
}

QString MainWindow::panelText(int panel) const { return statusPanels_->panelText(panel); }

void MainWindow::setPanelText(int panel, const QString& text) { statusPanels_->setPanelText(panel, text); }

void MainWindow::progressStart(int maximum) { statusPanels_->progressStart(maximum); }
void MainWindow::progressAdvance(int n) { statusPanels_->progressAdvance(n); }
void MainWindow::progressSet(int n) { statusPanels_->progressSet(n); }
void MainWindow::progressFinish() { statusPanels_->progressFinish(); }
void MainWindow::setLinkIndicator(const QColor& color) { statusPanels_->linkIndicator()->setColor(color); }
void MainWindow::setPortMenu(QMenu* menu) { statusPanels_->setPortMenu(menu); }

void MainWindow::unitsChanged() { browser_->markUnitsChanged(); }

// The new units must be in text_ before anything is signalled, as the windows format with them.
// The signal goes to the window's own event too, so the table is refilled at the next tick, not
// inside this call.
void MainWindow::applyUnits(const UnitSettings& units) {
  text_.units = units;
  unitsChanged();
  signalRefresh();
}

// Does nothing before start-up has registered the event or after closing has released it.
void MainWindow::requestTableRefresh() {
  if (ownEvent_) ownEvent_->set();
}

// Fills at most once per tick, so a burst of requests within 500 ms costs one fill.
void MainWindow::refreshTick() {
  if (ownEvent_ && ownEvent_->take()) fillTable();
}

void MainWindow::buildProcessList() { browser_->buildProcessList(); }
void MainWindow::rebuildProcessListKeepingTemporaries() { browser_->buildProcessList(ProcessBrowser::Temporaries::Keep); }
void MainWindow::fillTable() { browser_->fillTable(); }
void MainWindow::flushComment() { comment_->flushComment(); }
int MainWindow::findColumn(int adapterNumber, int sensor) const { return browser_->findColumn(adapterNumber, sensor); }
QString MainWindow::currentProcess() const { return browser_->currentProcess(); }
ProcessTable& MainWindow::table() { return model_->table(); }
GridRect MainWindow::tableSelection() const { return grid_->selection(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // The state is stored and exiting() emitted once, even if another close event arrives.
  if (!closed_) {
    closed_ = true;
    // Open settings dialogs store what they hold, as their own close would.
    for (SingleInstanceDialog& dialog : dialogs_)
      if (QWidget* w = dialog.dialog()) w->close();
    // Done while the settings and the process on show are still in place, so an edited comment is
    // not lost at exit.
    comment_->flushComment();
    // From here on no tick refills the table: the event is gone and the timer stopped.
    refresh_.unregisterEvent(ownEvent_);
    ownEvent_.reset();
    refreshTimer_.stop();
    const QString section = QString::fromLatin1(keys::kFormMain);
    // For a maximised window only the flag is written. The place and size stored earlier stay in
    // the file, rather than being replaced by those of the whole screen.
    if (isMaximized()) {
      settings_.writeString(section, keys::kMaximized, QStringLiteral("Yes"));
    } else {
      settings_.writeString(section, keys::kMaximized, QStringLiteral("No"));
      // pos() includes the frame while width() and height() do not, which matches the move() and
      // resize() that placeWindow uses to restore them.
      settings_.writeInteger(section, keys::kLeft, pos().x());
      settings_.writeInteger(section, keys::kTop, pos().y());
      settings_.writeInteger(section, keys::kWidth, width());
      settings_.writeInteger(section, keys::kHeight, height());
    }
    history_->saveSize(settings_);
    history_->hide();
    // Both main functions connect this to quit through a queued connection, so this handler
    // finishes before the message loop ends.
    emit exiting();
  }
  QMainWindow::closeEvent(event);
}

// The list gets the smaller of a full line's width and 45 percent of the window. At the minimum
// width of 394 the cap is 394 * 45 / 100 = 177; at 1200 it is 540.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Room for a whole list line, but the comment box keeps more than half of a narrow window.
  list_->setFixedWidth(std::min(processListWidth(list_->fontMetrics()), width() * 45 / 100));
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The first move that shows a frame is the window manager framing the window.
  if (!framed_ && isVisible() && frameGeometry() != geometry()) {
    // Set once and never cleared, so later moves by the user do not bring the window back onto the
    // screen.
    framed_ = true;
    QTimer::singleShot(0, this, &MainWindow::fitOnScreen);
  }
  // The history window is shifted by the same distance as this one, so it keeps its place beside
  // it.
  if (isVisible() && history_ && history_->isVisible()) history_->mainWindowMoved(event->pos() - event->oldPos());
}

}  // namespace dalvo
