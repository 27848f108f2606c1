// Wiring between the main window and the device worker.
#include "app/device/DeviceIntegration.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include "alarms/ui/LiveAlarmMonitor.h"
#include "alarms/ui/QtSoundPlayer.h"
#include "app/main/MainWindow.h"
#include "app/device/PortMenuView.h"
#include "app/commands/ScreenCommand.h"
#include "app/main/StatusPanels.h"
#include "app/table/StringGrid.h"
#include "device/acquisition/DeviceSession.h"
#include "device/status/DeviceStatusTexts.h"
#include "model/Language.h"
#include "platform/WorkerPrompter.h"

namespace dalvo {

namespace {

// Runs `call` on the session in its worker thread.
template <typename Call>
void post(DeviceSession* session, Call call) {
  // The session is the context object, so the call waits in its thread's event queue and is
  // dropped if the session is destroyed first. A running pass delays it. The lambda outlives the
  // caller's scope, hence the captures by value; a null session makes the request a no-op.
  if (session) QMetaObject::invokeMethod(session, [session, call] { call(*session); }, Qt::QueuedConnection);
}

}  // namespace

QColor DeviceIntegration::indicatorColor(LinkActivity activity, const QColor& buttonFace) {
  switch (activity) {
    case LinkActivity::Busy: return QColor(0, 255, 0);
    case LinkActivity::Failed: return QColor(255, 0, 0);
    // Quiet shares the fallback below, so the indicator blends into the button.
    case LinkActivity::Quiet: break;
  }
  return buttonFace;
}

// Builds the window's side first and the worker last. The live alarm monitor takes a reference to
// the sound player, so ownSound_ must stay declared before liveAlarms_ in the class; it remains
// null when the options supply a player.
DeviceIntegration::DeviceIntegration(MainWindow& window, const DeviceOptions& options)
    : window_(window),
      prompter_(new WorkerPrompter(window.prompter(), this)),
      portMenu_(new PortMenuView(&window, window.menu(QStringLiteral("itmCOMport")))),
      ownSound_(options.sound ? nullptr : std::make_unique<QtSoundPlayer>()),
      liveAlarms_(new LiveAlarmMonitor(&window, options.sound ? *options.sound : *ownSound_, window.paths().alarmSound(),
                                       this)) {
  liveAlarms_->setTableScroller(VerticalScroller(window.grid()));
  showNote(LinkNote{LinkStage::Connecting});
  window_.setPortMenu(portMenu_->popup());
  Clock& clock = options.clock ? *options.clock : systemClock_;
  auto session = std::make_unique<DeviceSession>(window_.paths(), *prompter_, clock, options.makeLine, options.ports);
  session->setStartPorts(options.port, options.fallbackPort);
  // The box reports only changes through toggled, so its present state is handed over here.
  session->setLiveCheckEnabled(window_.alarmEnableBox()->isChecked());
  // Connected while the session is still held here, so that reports sent once DeviceThread has it
  // find their receivers.
  connectSession(session.get());
  connectWindow();
  worker_ = std::make_unique<DeviceThread>(std::move(session));
  // Must follow the creation of worker_: session() returns null until then, and the screen command
  // would not be connected.
  ConnectScreenCommand(window_, *this);
}

// Harmless after an earlier exit or Abort, as shutDown returns at once when the worker is gone.
DeviceIntegration::~DeviceIntegration() { shutDown(); }

DeviceSession* DeviceIntegration::session() const { return worker_ ? worker_->session() : nullptr; }

void DeviceIntegration::connectSession(DeviceSession* session) {
  // Emitted in the worker thread: every connection below is queued to the window's thread.
  MainWindow* w = &window_;
  connect(session, &DeviceSession::statusReported, w,
          [w](const DeviceStatus& status) { w->showStatus(StatusText(status, langId())); });
  connect(session, &DeviceSession::noteChanged, this, &DeviceIntegration::showNote);
  connect(session, &DeviceSession::portTextChanged, w,
          [w](const QString& text) { w->setPanelText(StatusPanels::PortPanel, text); });
  connect(session, &DeviceSession::activityChanged, w, [w](LinkActivity activity) {
    w->setLinkIndicator(indicatorColor(activity, w->palette().color(QPalette::Button)));
  });
  connect(session, &DeviceSession::progressStarted, w, &MainWindow::progressStart);
  connect(session, &DeviceSession::progressAdvanced, w, &MainWindow::progressAdvance);
  connect(session, &DeviceSession::progressSet, w, &MainWindow::progressSet);
  connect(session, &DeviceSession::progressFinished, w, &MainWindow::progressFinish);
  connect(session, &DeviceSession::refreshRequested, w, &MainWindow::signalRefresh);
  connect(session, &DeviceSession::processListChanged, w, &MainWindow::rebuildProcessListKeepingTemporaries);
  connect(session, &DeviceSession::portMenuChanged, portMenu_, &PortMenuView::apply);
  // Queued like the rest, so abort runs in the window's thread and can end the worker from outside
  // it.
  connect(session, &DeviceSession::abortRequested, this, &DeviceIntegration::abort);
  connect(session, &DeviceSession::liveAlarms, liveAlarms_, &LiveAlarmMonitor::show);
}

// Each handler asks for session() when it fires and keeps no pointer, so a click after shutDown
// does nothing. Work on the instrument goes through post and runs in the worker's thread; cancel
// and the live check switch are called directly.
void DeviceIntegration::connectWindow() {
  QAction* retry = window_.action(QStringLiteral("ARetryRd"));
  QAction* update = window_.action(QStringLiteral("AUpdateRead"));
  QAction* flash = window_.action(QStringLiteral("AFlashRd"));
  retry->setVisible(true);
  update->setVisible(true);
  flash->setVisible(window_.flashReadEnabled());
  connect(retry, &QAction::triggered, this, [this] { post(this->session(), [](DeviceSession& s) { s.retryRead(); }); });
  connect(&window_, &MainWindow::readNewDataRequested, this,
          [this] { post(this->session(), [](DeviceSession& s) { s.updateRead(); }); });
  connect(flash, &QAction::triggered, this, [this] { post(this->session(), [](DeviceSession& s) { s.flashRead(); }); });
  // The cancel flag is atomic: set at once, even while a pass keeps the worker busy.
  connect(&window_, &MainWindow::cancelRequested, this, [this] {
    if (DeviceSession* s = this->session()) s->cancel();
  });
  connect(window_.alarmEnableBox(), &QCheckBox::toggled, this, [this](bool on) {
    // Called from the window's thread while the worker may be busy, so setLiveCheckEnabled has to
    // stay callable from outside the session's thread.
    if (DeviceSession* s = this->session()) s->setLiveCheckEnabled(on);
  });
  connect(portMenu_, &PortMenuView::opening, this,
          [this] { post(this->session(), [](DeviceSession& s) { s.rebuildPortMenu(); }); });
  connect(portMenu_, &PortMenuView::portChosen, this,
          [this](int number) { post(this->session(), [number](DeviceSession& s) { s.selectPort(number); }); });
  connect(portMenu_, &PortMenuView::deviceChosen, this, [this](const QString& device) {
    post(this->session(), [device](DeviceSession& s) { s.selectDevice(device); });
  });
  connect(&window_, &MainWindow::languageChanged, portMenu_, &PortMenuView::relabel);
  // The last note is kept in note_ so that its text can be made again in the new language without
  // asking the worker.
  connect(&window_, &MainWindow::languageChanged, this, [this] { showNote(note_); });
  connect(&window_, &MainWindow::exiting, this, &DeviceIntegration::shutDown);
}

void DeviceIntegration::showNote(const LinkNote& note) {
  note_ = note;
  window_.setPanelText(StatusPanels::LinkPanel, LinkNoteText(note, langId()));
}

// The order matters. Listeners of sessionEnding let go while session() is still valid, then the
// prompter gives up a question the worker may be waiting on, and only then is the worker
// destroyed. Reset first, and listeners would be left with a dead session.
void DeviceIntegration::shutDown() {
  if (!worker_) return;
  emit sessionEnding();
  prompter_->release();
  worker_.reset();
}

void DeviceIntegration::abort(int exitCode) {
  // Ends at once, as Abort promises, but a comment being typed is not lost.
  window_.flushComment();
  // The worker is gone before the end of the program is requested, so receivers of the signal find
  // session() null.
  shutDown();
  emit programEndRequested(exitCode);
}

}  // namespace dalvo
