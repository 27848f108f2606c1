// The program's main window: start-up and exit, settings, language, menus, the
// process list, table and comment, the status bar with its history, and the refresh signalling
// between the windows that show process data.
#pragma once
#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/device/DeviceOptions.h"
#include "desktop/ClipboardText.h"
#include "desktop/GridRect.h"
#include "model/Language.h"
#include "app/main/QtTranslation.h"
#include "desktop/RefreshRegistry.h"
#include "widgets/SingleInstanceDialog.h"
#include "model/ProgramPaths.h"
#include "model/TextContext.h"
#include "platform/IniFile.h"
#include "platform/StatusSink.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace dalvo {

class ClipboardCopy;
class CommentEditor;
class DeviceIntegration;
class FileChooser;
class GuiPrompter;
class MenuPruner;
class ProcessBrowser;
class ProcessTable;
class ProcessTableModel;
class Prompter;
class StatusPanels;
class StringGrid;
class StatusHistory;

// The settings dialogs opened one instance at a time.
enum class SettingsDialog { SensorNames, Units, GraphScales, Limits, Reports };

class MainWindow final : public QMainWindow, public StatusSink {
  Q_OBJECT
 public:
  struct Options {
    QString home;                  // program folder; empty: the current directory
    Prompter* prompter = nullptr;  // null: message boxes of the window's own
    FileChooser* fileChooser = nullptr;  // null: the platform's file dialogs
    std::optional<DeviceOptions> device;  // null: no link to the instrument
  };

  static constexpr int kRefreshPollMs = 500;
  static constexpr QSize kMinimumSize{394, 300};

  // Runs the whole start-up; the window is ready to be shown afterwards.
  explicit MainWindow(const Options& options, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Program-wide state.
  const ProgramPaths& paths() const { return paths_; }
  // The user's language, display units and sensor names, for everything that formats text.
  const TextContext& textContext() const { return text_; }
  IniFile& settings() { return settings_; }
  IniFile& alarmSettings() { return alarm_; }
  Prompter& prompter() { return *prompter_; }
  FileChooser& fileChooser() { return *fileChooser_; }
  int minColumnWidth() const;
  bool comPortLogEnabled() const { return comPortLog_; }
  int comPortNumber() const { return comPortNumber_; }
  bool startMaximized() const { return startMaximized_; }
  // The start-up ended early: the program was told to end while the language dialog asked.
  // The window is not shown and nothing was stored.
  bool startAbandoned() const { return startAbandoned_; }
  // Flash = "Yes": the flash-memory read command may be shown.
  bool flashReadEnabled() const { return flashReadEnabled_; }

  // Status: panel 0 and the history (any thread).
  void showStatus(const QString& text) override;
  QString panelText(int panel) const;
  StatusPanels* statusPanels() const { return statusPanels_; }
  StatusHistory* statusHistory() const { return history_.get(); }

  // Refresh events.
  RefreshEventPtr registerRefreshEvent() { return refresh_.registerEvent(); }
  void unregisterRefreshEvent(const RefreshEventPtr& event) { refresh_.unregisterEvent(event); }
  void signalRefresh() { refresh_.signalAll(); }
  RefreshRegistry& refreshRegistry() { return refresh_; }
  // The next fill of the process on show starts from scratch (the display units changed).
  void unitsChanged();
  // Takes new display units: the table is filled anew and the open data windows are signalled.
  void applyUnits(const UnitSettings& units);
  // Sets the window's own refresh event: the next tick refreshes the table.
  void requestTableRefresh();

  // Processes.
  // Rebuilds the list (leftover temporaries removed: at start-up and after an import).
  void buildProcessList();
  // Rebuilds the list after the device worker stored a process; its temporaries stay.
  void rebuildProcessListKeepingTemporaries();
  void fillTable();
  void flushComment();
  int findColumn(int adapterNumber, int sensor) const;
  QString currentProcess() const;
  ProcessTable& table();
  StringGrid* grid() const { return grid_; }
  GridRect tableSelection() const;
  ProcessBrowser& browser() const { return *browser_; }
  QListWidget* processList() const { return list_; }
  CommentEditor& comment() const { return *comment_; }

  // Commands.
  void setLanguage(int lang);
  void copyTable();
  void copySelection();
  void copySelectionWithDateTime();
  // Copies being built off the user-interface thread.
  ClipboardCopy& clipboardCopy() const { return *clipboardCopy_; }
  void showHelp();
  void showAbout();
  // Focuses the open instance of `which`, or creates it with `create`, shows it modeless and
  // reports it on the status bar.
  void openSettingsDialog(SettingsDialog which, const std::function<QWidget*()>& create);
  bool isSettingsDialogOpen(SettingsDialog which) const;
  // The link to the instrument; null when the window was started without one.
  DeviceIntegration* device() const { return device_.get(); }

  // Menus and actions by object name (AExit, ACopyTable, itmEdit, itmCOMport, ...); actions of
  // commands other windows carry exist with their captions but sit in no menu until added.
  QAction* action(const QString& objectName) const;
  QMenu* menu(const QString& objectName) const;
  QToolBar* toolBar() const { return toolBar_; }
  // Tool bar commands go before this action (the alarm check boxes follow it).
  QAction* toolBarAnchor() const { return toolBarAnchor_; }
  QMenu* tableMenu() const { return tableMenu_; }
  QMenu* listMenu() const { return listMenu_; }
  QCheckBox* alarmEnableBox() const { return cbAlarmEnable_; }
  QCheckBox* errorEnableBox() const { return cbErrorEnable_; }

 public slots:
  // For the device session (queued from its worker thread).
  void progressStart(int maximum);
  void progressAdvance(int n);
  void progressSet(int n);
  void progressFinish();
  void setLinkIndicator(const QColor& color);
  void setPanelText(int panel, const QString& text);
  // The menu popped up over the port panel.
  void setPortMenu(QMenu* menu);
  // The refresh timer's tick: fills the table when the window's own event is set.
  void refreshTick();

 signals:
  void cancelRequested();
  void readNewDataRequested();
  void portMenuRequested(const QPoint& globalPos);
  void languageChanged(int lang);
  void tableFilled();
  // The exit sequence has stored the window's state; the device link closes now.
  void exiting();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createWidgets();
  void createActions();
  void createMenus();
  void connectDialogCommands();
  void applyCaptions();
  void runStartup(const Options& options);
  void placeWindow();
  // Keeps the framed window (title bar and status bar included) on the screen's free area.
  void fitOnScreen();
  void readAlarmSwitches();
  void updateCopyActions();
  void copyShortcut();
  void startCopy(ClipboardCopyKind kind, const GridRect& selection, const MessagePair& done);
  QAction* newAction(const char* name);
  QMenu* newMenu(const char* name);

  ProgramPaths paths_;
  TextContext text_;
  IniFile settings_;
  IniFile alarm_;
  std::unique_ptr<GuiPrompter> ownPrompter_;
  Prompter* prompter_ = nullptr;
  std::unique_ptr<class SettingsWriteWarnings> writeWarnings_;
  std::unique_ptr<FileChooser> ownFileChooser_;
  FileChooser* fileChooser_ = nullptr;
  RefreshRegistry refresh_;
  RefreshEventPtr ownEvent_;
  QTimer refreshTimer_;
  QtTranslation qtTranslation_;
  std::unique_ptr<StatusHistory> history_;
  std::array<SingleInstanceDialog, 5> dialogs_;

  StatusPanels* statusPanels_ = nullptr;
  QListWidget* list_ = nullptr;
  QGroupBox* commentFrame_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  ProcessTableModel* model_ = nullptr;
  StringGrid* grid_ = nullptr;
  CommentEditor* comment_ = nullptr;
  ClipboardCopy* clipboardCopy_ = nullptr;
  ProcessBrowser* browser_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QAction* toolBarAnchor_ = nullptr;
  QCheckBox* cbAlarmEnable_ = nullptr;
  QCheckBox* cbErrorEnable_ = nullptr;
  QMenu* tableMenu_ = nullptr;
  QMenu* listMenu_ = nullptr;
  MenuPruner* pruner_ = nullptr;

  bool comPortLog_ = false;
  int comPortNumber_ = 1;
  bool startMaximized_ = false;
  bool flashReadEnabled_ = false;
  bool closed_ = false;
  bool startAbandoned_ = false;
  bool framed_ = false;
  std::unique_ptr<DeviceIntegration> device_;  // last: ends before the window's parts go
};

}  // namespace dalvo
