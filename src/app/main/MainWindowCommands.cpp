// The main window's commands: actions, menus, tool bar, captions and the language switch,
// clipboard copies, help, about and the settings dialogs.
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "app/commands/GraphWindowCommands.h"
#include "app/dialogs/AboutDialog.h"
#include "desktop/AppTitle.h"
#include "app/table/ClipboardCopy.h"
#include "desktop/ClipboardText.h"
#include "widgets/HelpIcon.h"
#include "app/help/HelpWindow.h"
#include "desktop/HelpPages.h"
#include "app/main/MainWindow.h"
#include "widgets/MenuMarks.h"
#include "widgets/MenuPruner.h"
#include "app/table/ProcessBrowser.h"
#include "app/table/ProcessTableModel.h"
#include "app/commands/ReportCommands.h"
#include "desktop/SettingsKeys.h"
#include "app/main/StatusHistory.h"
#include "app/table/StringGrid.h"
#include "graphs/ui/ThermalCalculator.h"
#include "model/Language.h"
#include "store/ProcessTable.h"

namespace dalvo {

namespace {

// One row of the language switch. objectName is matched against menus, actions, buttons and group
// boxes in applyCaptions(); text holds the Russian wording first and the English second.
struct Caption {
  const char* objectName;
  MessagePair text;
};

// Every caption the language switch sets, by object name.
const Caption kCaptions[] = {
    {"itmFile", {"Файл", "File"}},
    {"AOpen", {"Открыть...", "Open..."}},
    {"ASave", {"Сохранить...", "Save..."}},
    {"ALambda", {"Расчет тепловых величин", "Termal values calculate"}},
    {"itmPrint", {"Печать отчетов", "Print reports"}},
    {"AExit", {"Выход", "Exit"}},
    {"itmEdit", {"Правка", "Edit"}},
    {"ACopyTable", {"Копировать таблицу в буфер обмена", "Copy Table to Clipboard"}},
    {"ACopySelect", {"Копировать выделенное в буфер обмена", "Copy Select to Clipboard"}},
    {"ACopySelectDateTime",
     {"Копировать выделенное + дата/время в буфер обмена", "Copy Select +date/time to Clipboard"}},
    {"AGraph", {"Построить график по выбранному столбцу", "Build Graph by current Column"}},
    {"AGraphUnivers", {"Построить графики по нескольким столбцам", "Build Graph by several Columns"}},
    {"itmDevice", {"Прибор", "Instrument"}},
    {"ARetryRd", {"Повторить полное чтение данных", "Retry Read"}},
    {"AUpdateRead", {"Чтение новых данных из прибора", "Data Read from Device"}},
    {"AFlashRd", {"Чтение содержимого Flash", "Data Read from Flash"}},
    {"AGetScreenshot", {"Чтение вида экрана прибора", "Screenshot Read"}},
    {"ACheckBoundsAlarm", {"Проверка граничных значений", "Checking boundary values"}},
    {"itmParameters", {"Параметры", "Parameters"}},
    {"itmCOMport", {"Номер COM-порта", "COM-port Number"}},
    {"itmAliasEdit", {"Редактирование названий датчиков", "Gauge Names Edit"}},
    {"itmDimensions", {"Единицы измерений", "Units of Measurement"}},
    {"itmBoundAlarmTune", {"Настройка границ и предупреждений", "Setting Boundaries and Alarm"}},
    {"itmScaleTune", {"Настройка шкал графиков", "Setting Graphs Scales"}},
    {"itmReportTune", {"Настройка печати отчетов", "Configuring Print Reports"}},
    {"itmLanguage", {"Язык (Language)", "Language (Язык)"}},
    {"itmHelp", {"Помощь", "Help"}},
    {"AHelp", {"Помощь", "Help"}},
    {"AAbout", {"О программе...", "About..."}},
    {"cbAlarmEnable", {"Предупреждения", "Warnings"}},
    {"cbErrorEnable", {"Ошибки датчиков", "Sensors Errors"}},
    {"ADeleteProcess", {"Удалить выбранный процесс", "Delete Selected Process"}},
    {"GroupBoxComment", {"Комментарий к процессу регистрации", "Comment to the registration process"}},
};

// setLanguage() shows one of these after the new language is set, so each message normally appears
// in the language it announces.
const MessagePair kRussianSelected{"Выбран русский язык сообщений", "Selected Russian Language for Messages"};
const MessagePair kEnglishSelected{"Выбран английский язык сообщений", "English language selected"};
const MessagePair kTableCopied{"Таблица скопирована в буфер обмена", "Table copied to clipboard"};
const MessagePair kBlockCopied{"Блок скопирован в буфер обмена", "Block copied to Clipboard"};

// Indexed by the SettingsDialog value in openSettingsDialog(), so the rows must keep the order of
// that enum, and a new dialog needs its row here.
const MessagePair kDialogStatus[] = {
    {"Редактирование названий датчиков", "Editing Sensor Names"},
    {"Редактирование единиц измерений", "Editing Units of Measurement"},
    {"Настройка шкал графиков", "Adjustment of Scales of Graphs"},
    {"Настройка границ и сигнализации", "Bounds and Alarm settings"},
    {"Настройка печати отчетов", "Configuring Print Reports"},
};

// createActions() makes one action for each name, and action() finds it again by that name. A name
// used in this file but absent here would give a null pointer that the callers dereference.
// ARussian and AEnglish have no row in kCaptions, because each keeps its own language's name
// whichever language is selected.
const char* const kActionNames[] = {"AOpen",
                                    "ASave",
                                    "ALambda",
                                    "AExit",
                                    "ACopyTable",
                                    "ACopySelect",
                                    "ACopySelectDateTime",
                                    "AGraph",
                                    "AGraphUnivers",
                                    "ARetryRd",
                                    "AUpdateRead",
                                    "AFlashRd",
                                    "AGetScreenshot",
                                    "ACheckBoundsAlarm",
                                    "itmAliasEdit",
                                    "itmDimensions",
                                    "itmBoundAlarmTune",
                                    "itmScaleTune",
                                    "itmReportTune",
                                    "ARussian",
                                    "AEnglish",
                                    "AHelp",
                                    "AAbout",
                                    "ADeleteProcess"};

// Commands carried out by other windows: they exist (with captions, shortcuts and places in the
// menus) but stay hidden until the window that carries them out makes them visible.
const char* const kHiddenUntilBuilt[] = {"AGraph",         "AGraphUnivers",     "ARetryRd",
                                         "AUpdateRead",    "AFlashRd",          "AGetScreenshot",
                                         "ACheckBoundsAlarm", "itmBoundAlarmTune", "itmScaleTune"};

}  // namespace

// The window is the parent, which makes the action findable through action() and deletes it with
// the window. It has no text until applyCaptions() runs, apart from the two language actions.
QAction* MainWindow::newAction(const char* name) {
  auto* a = new QAction(this);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

// Menus are children of the window for the same reasons: addMenu() does not take ownership, and
// applyCaptions() finds them by name to set the title.
QMenu* MainWindow::newMenu(const char* name) {
  auto* m = new QMenu(this);
  m->setObjectName(QString::fromLatin1(name));
  KeepMenuMarked(*m);
  return m;
}

// Searches the window's whole tree of children at each call and returns null for an unknown name.
// The callers here use the result unchecked, so a name must be in kActionNames and createActions()
// must have run.
QAction* MainWindow::action(const QString& objectName) const { return findChild<QAction*>(objectName); }

QMenu* MainWindow::menu(const QString& objectName) const { return findChild<QMenu*>(objectName); }

// Must run before createMenus(), which places these actions by name.
void MainWindow::createActions() {
  for (const char* name : kActionNames) newAction(name);
  // Has to come before connectDialogCommands() below, which makes ACheckBoundsAlarm,
  // itmBoundAlarmTune and itmScaleTune visible again; in the other order they would end up hidden.
  for (const char* name : kHiddenUntilBuilt) action(QString::fromLatin1(name))->setVisible(false);

  QStyle* s = style();
  action("AOpen")->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
  action("ASave")->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
  action("AUpdateRead")->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
  // Either key combination triggers the read, but only once the action has been made visible: a
  // hidden action cannot be chosen by shortcut either.
  action("AUpdateRead")->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::ALT | Qt::Key_R)});
  action("AGetScreenshot")->setIcon(s->standardIcon(QStyle::SP_ComputerIcon));
  action("ACheckBoundsAlarm")->setIcon(s->standardIcon(QStyle::SP_MessageBoxWarning));
  action("AExit")->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
  action("AHelp")->setIcon(HelpIcon());
  // F1 opens the page of whichever window has the keyboard (HelpKey); this is the contents.
  action("ADeleteProcess")->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
  action("ADeleteProcess")->setShortcut(QKeySequence(Qt::Key_Delete));
  // The key works only while a widget that holds the action has the focus. createMenus() adds the
  // action to the process list for this, so Delete pressed in a text field edits the text and does
  // not delete a process.
  action("ADeleteProcess")->setShortcutContext(Qt::WidgetShortcut);

  // The group is exclusive by default, so checking one language unchecks the other; setLanguage()
  // therefore checks just the new one.
  auto* languages = new QActionGroup(this);
  action("ARussian")->setText(QStringLiteral("Русский"));
  action("AEnglish")->setText(QStringLiteral("English"));
  for (const char* name : {"ARussian", "AEnglish"}) {
    action(QString::fromLatin1(name))->setCheckable(true);
    languages->addAction(action(QString::fromLatin1(name)));
  }

  connect(action("AExit"), &QAction::triggered, this, &QWidget::close);
  connect(action("ACopyTable"), &QAction::triggered, this, &MainWindow::copyTable);
  connect(action("ACopySelect"), &QAction::triggered, this, &MainWindow::copySelection);
  connect(action("ACopySelectDateTime"), &QAction::triggered, this, &MainWindow::copySelectionWithDateTime);
  connect(action("AUpdateRead"), &QAction::triggered, this, &MainWindow::readNewDataRequested);
  // Connected to triggered, not toggled: setLanguage() itself calls setChecked(), which sends
  // toggled but not triggered, so the switch does not call itself again.
  connect(action("ARussian"), &QAction::triggered, this, [this] { setLanguage(LangRussian); });
  connect(action("AEnglish"), &QAction::triggered, this, [this] { setLanguage(LangEnglish); });
  connect(action("AHelp"), &QAction::triggered, this, &MainWindow::showHelp);
  connect(action("AAbout"), &QAction::triggered, this, &MainWindow::showAbout);
  // Calculators may be open several at a time; each deletes itself when closed.
  connect(action("ALambda"), &QAction::triggered, this, [this] {
    // With ownPrompter_ set the calculator is built without a prompter; otherwise it gets the
    // prompter this window uses. No parent is passed, so the window does not own it.
    auto* calculator = ownPrompter_ ? new ThermalCalculator(paths_.settingsFile())
                                    : new ThermalCalculator(paths_.settingsFile(), *prompter_);
    calculator->show();
  });
  // browser_ is read when the command runs, not when it is connected, so it need not be set yet at
  // this point.
  connect(action("ADeleteProcess"), &QAction::triggered, this, [this] { browser_->deleteSelectedProcess(); });
  connectDialogCommands();
  ConnectGraphCommand(*this);
}

// Needs the actions, the grid with its model, and the list to exist already. The same QAction
// objects go into the menu bar, the table's popup menu and the tool bar, so showing, hiding or
// renaming one takes effect in all those places at once. Menu titles stay empty until
// applyCaptions().
void MainWindow::createMenus() {
  pruner_ = new MenuPruner(this);
  QMenu* file = newMenu("itmFile");
  file->addAction(action("AOpen"));
  file->addAction(action("ASave"));
  file->addSeparator();
  file->addAction(action("ALambda"));
  file->addMenu(newMenu("itmPrint"));
  file->addSeparator();
  file->addAction(action("AExit"));

  QMenu* edit = newMenu("itmEdit");
  for (const char* name : {"ACopyTable", "ACopySelect", "ACopySelectDateTime"})
    edit->addAction(action(QString::fromLatin1(name)));
  edit->addSeparator();
  edit->addAction(action("AGraph"));
  edit->addAction(action("AGraphUnivers"));

  QMenu* device = newMenu("itmDevice");
  for (const char* name : {"ARetryRd", "AUpdateRead", "AFlashRd", "AGetScreenshot"})
    device->addAction(action(QString::fromLatin1(name)));
  device->addSeparator();
  device->addAction(action("ACheckBoundsAlarm"));

  QMenu* parameters = newMenu("itmParameters");
  parameters->addMenu(newMenu("itmCOMport"));
  parameters->addSeparator();
  for (const char* name : {"itmAliasEdit", "itmDimensions", "itmBoundAlarmTune", "itmScaleTune", "itmReportTune"})
    parameters->addAction(action(QString::fromLatin1(name)));
  parameters->addSeparator();
  QMenu* language = newMenu("itmLanguage");
  language->addAction(action("ARussian"));
  language->addAction(action("AEnglish"));
  parameters->addMenu(language);

  QMenu* help = newMenu("itmHelp");
  help->addAction(action("AHelp"));
  help->addSeparator();
  help->addAction(action("AAbout"));

  for (QMenu* m : {file, edit, device, parameters, help}) menuBar()->addMenu(m);
  // The menus are looked up by name, so this loop must follow the newMenu() calls for all eight of
  // them.
  for (const char* name :
       {"itmPrint", "itmCOMport", "itmLanguage", "itmFile", "itmEdit", "itmDevice", "itmParameters", "itmHelp"})
    pruner_->watch(menu(QString::fromLatin1(name)));
  // The two block copy entries are brought up to date just before the menu is shown, in addition
  // to the update at each change of selection below.
  connect(edit, &QMenu::aboutToShow, this, &MainWindow::updateCopyActions);

  tableMenu_ = newMenu("PopupMenuGrid");
  for (const char* name : {"ACopyTable", "ACopySelect", "ACopySelectDateTime"})
    tableMenu_->addAction(action(QString::fromLatin1(name)));
  tableMenu_->addSeparator();
  tableMenu_->addAction(action("AGraph"));
  tableMenu_->addAction(action("AGraphUnivers"));
  connect(tableMenu_, &QMenu::aboutToShow, this, &MainWindow::updateCopyActions);
  // The point goes to popup() as it is, and popup() expects screen coordinates, so
  // contextMenuWanted has to deliver them. The list below sends viewport coordinates and needs the
  // mapping.
  connect(grid_, &StringGrid::contextMenuWanted, this, [this](const QPoint& at) { tableMenu_->popup(at); });
  connect(grid_, &StringGrid::copyKeyPressed, this, &MainWindow::copyShortcut);
  // The selection model belongs to the model the grid has now. Giving the grid another model
  // replaces it, and this connection would have to be made again.
  connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::updateCopyActions);

  listMenu_ = newMenu("PopupMenuList");
  listMenu_->addAction(action("ADeleteProcess"));
  // Besides the popup menu, the list itself must hold the action, because a widget shortcut fires
  // only for the widgets the action was added to.
  list_->addAction(action("ADeleteProcess"));
  connect(list_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A click on the empty area below the last process gives no item, and no menu opens.
    if (list_->itemAt(at)) listMenu_->popup(list_->viewport()->mapToGlobal(at));
  });

  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  // Keeps a right click from reaching the main window, whose standard menu would let the user hide
  // the tool bar.
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, toolBar_);
  for (const char* name : {"AOpen", "ASave", "AUpdateRead", "AGetScreenshot", "ACheckBoundsAlarm"})
    toolBar_->addAction(action(QString::fromLatin1(name)));
  // The buttons exist only after addAction(), and widgetForAction() returns null for an action
  // that is not in the bar. They get names of their own, apart from those of the actions.
  toolBar_->widgetForAction(action("AUpdateRead"))->setObjectName(QStringLiteral("sbRead"));
  toolBar_->widgetForAction(action("AGetScreenshot"))->setObjectName(QStringLiteral("sbScreenshot"));
  toolBar_->widgetForAction(action("ACheckBoundsAlarm"))->setObjectName(QStringLiteral("sbCheckBoundsAlarm"));
  cbAlarmEnable_ = new QCheckBox(toolBar_);
  cbAlarmEnable_->setObjectName(QStringLiteral("cbAlarmEnable"));
  cbErrorEnable_ = new QCheckBox(toolBar_);
  cbErrorEnable_->setObjectName(QStringLiteral("cbErrorEnable"));
  // Keeps the action that stands for the check box in the bar, since a tool bar inserts and hides
  // its entries by action, not by widget.
  toolBarAnchor_ = toolBar_->addWidget(cbAlarmEnable_);
  toolBar_->addWidget(cbErrorEnable_);
  // An empty widget that takes all the spare width and so pushes the help button to the far end of
  // the bar.
  auto* spacer = new QWidget(toolBar_);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  toolBar_->addWidget(spacer);
  toolBar_->addAction(action("AHelp"));
  // The switches are stored as the limits file keeps them, for the live monitoring to read.
  connect(cbAlarmEnable_, &QCheckBox::clicked, this, [this](bool on) {
    alarm_.writeString(keys::kAlarmGlobal, keys::kAlarmEnable, on ? QStringLiteral("Yes") : QStringLiteral("No"));
  });
  // clicked comes from the user's own click; setChecked() called by code does not send it, so
  // loading the stored state into the box writes nothing back.
  connect(cbErrorEnable_, &QCheckBox::clicked, this, [this](bool on) {
    alarm_.writeString(keys::kAlarmGlobal, keys::kErrorEnable, on ? QStringLiteral("Yes") : QStringLiteral("No"));
  });
  ConnectReportCommands(*this);
  // Sets the first state of the block copy entries, as the signals connected above report only
  // later changes.
  updateCopyActions();
}

// Run at each language switch, and needed again for named objects created after the last run. It
// reaches only children of this window; a row whose object does not exist yet is passed over.
void MainWindow::applyCaptions() {
  for (const Caption& c : kCaptions) {
    const QString name = QString::fromLatin1(c.objectName);
    const QString text = c.text.text();
    // The first kind that matches takes the text. For example, cbAlarmEnable is neither a menu nor
    // an action and is found as a button, while GroupBoxComment falls through to the group box.
    if (QMenu* m = findChild<QMenu*>(name))
      m->setTitle(text);
    else if (QAction* a = findChild<QAction*>(name))
      a->setText(text);
    else if (QAbstractButton* b = findChild<QAbstractButton*>(name))
      b->setText(text);
    else if (QGroupBox* g = findChild<QGroupBox*>(name))
      g->setTitle(text);
  }
  // The title only: an application display name would be appended by the platform to every
  // window's title, in the language it had when that title was set.
  setWindowTitle(kAppTitle.text());
  // The history window has no parent, so the search by name above cannot reach it and it sets its
  // own title.
  if (history_) history_->applyCaption();
  MarkMenuBar(*menuBar());
}

// The order matters: the language id is set first, because every text() call below depends on it,
// and languageChanged goes out last, when this window is already reworded.
void MainWindow::setLanguage(int lang) {
  setLangId(lang);
  // Read back, so that all the steps below follow the id now in force rather than the one asked
  // for. LangEnglish checks AEnglish and stores "Eng"; any other id checks ARussian and stores
  // "Rus".
  lang = langId();
  // text_ is the context handed to the dialogs and the limit check, so its language must change
  // along with the global id.
  text_.language = lang;
  action(lang == LangEnglish ? QStringLiteral("AEnglish") : QStringLiteral("ARussian"))->setChecked(true);
  settings_.writeString(keys::kConfig, keys::kLangId,
                        lang == LangEnglish ? QStringLiteral("Eng") : QStringLiteral("Rus"));
  applyCaptions();
  browser_->relabel();
  if (HelpWindow* help = OpenHelpWindow()) help->relabel();
  // The result is not needed: without Qt's Russian file only Qt's own buttons and dialogs stay
  // untranslated, and the switch goes on.
  qtTranslation_.apply(lang);
  if (ownEvent_) ownEvent_->set();
  showStatus((lang == LangEnglish ? kEnglishSelected : kRussianSelected).text());
  // The windows the main window owns (graphs, alarms) reword themselves.
  QEvent change(QEvent::LanguageChange);
  // Sent, not posted: it is handled before languageChanged is emitted, and the event may live on
  // the stack.
  QCoreApplication::sendEvent(this, &change);
  emit languageChanged(lang);
}

// A block is more than one cell. With nothing or a single cell selected both block entries are
// hidden, and copying the whole table remains.
void MainWindow::updateCopyActions() {
  const GridRect sel = grid_->selection();
  const bool block = !sel.isEmpty() && !sel.isSingleCell();
  action("ACopySelect")->setVisible(block);
  action("ACopySelectDateTime")->setVisible(block);
}

void MainWindow::copyTable() { startCopy(ClipboardCopyKind::Table, {}, kTableCopied); }

void MainWindow::copySelection() { startCopy(ClipboardCopyKind::Selection, grid_->selection(), kBlockCopied); }

void MainWindow::copySelectionWithDateTime() {
  startCopy(ClipboardCopyKind::SelectionWithDateTime, grid_->selection(), kBlockCopied);
}

// Applies the same block rule as updateCopyActions(), so keep the two in step. One selected cell
// copies the whole table; a block of three rows by two columns is copied with date and time.
void MainWindow::copyShortcut() {
  const GridRect sel = grid_->selection();
  if (sel.isEmpty() || sel.isSingleCell())
    copyTable();
  else
    copySelectionWithDateTime();
}

// The callers pass file-level constants as done, so the reference stays valid however long the
// copy takes.
void MainWindow::startCopy(ClipboardCopyKind kind, const GridRect& selection, const MessagePair& done) {
  if (model_->rowCount() == 0) return;  // no process on show: the clipboard keeps what it has
  clipboardCopy_->copy(table(), kind, selection, done);
}

void MainWindow::showHelp() {
  // The compiled help of an existing installation is used when present, as before.
  const QString chm = paths_.helpDir() + QStringLiteral("/Dalvo6help.chm");
  if (QFileInfo::exists(chm)) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(chm));
    return;
  }
  // front() requires the list of help pages to have at least one entry.
  ShowHelpPage(HelpPageFiles().front());
}

void MainWindow::showAbout() {
  AboutDialog about(this);
  about.exec();
}

// The same index selects the dialog's slot and its status text. create builds the dialog when the
// slot asks for one, and the status line changes only if open() returns true.
void MainWindow::openSettingsDialog(SettingsDialog which, const std::function<QWidget*()>& create) {
  const auto i = std::size_t(which);
  if (dialogs_[i].open(create)) showStatus(kDialogStatus[i].text());
}

bool MainWindow::isSettingsDialogOpen(SettingsDialog which) const { return dialogs_[std::size_t(which)].isOpen(); }

}  // namespace dalvo
