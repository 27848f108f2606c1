// The device worker: timers and commands on the worker thread, everything shown leaves as a
// signal.
#include "device/acquisition/DeviceSession.h"

#include <QTimer>
#include <future>

#include "device/acquisition/DeviceCore.h"
#include "device/acquisition/DeviceObserver.h"
#include "device/screen/ScreenTransactions.h"
#include "model/Language.h"

namespace dalvo {

namespace {
constexpr int kAbortExitCode = 1;

// Queued signals carry their arguments between threads by run-time type, so these types must be
// registered before the first such emit. Initializing this constant does it at program start, and
// the constructor's mention keeps it from counting as unused.
const int kMetaTypes = [] {
  qRegisterMetaType<dalvo::LinkActivity>();
  qRegisterMetaType<dalvo::LinkNote>();
  qRegisterMetaType<dalvo::DeviceStatus>();
  qRegisterMetaType<dalvo::PassOutcome>();
  qRegisterMetaType<dalvo::PortMenuState>();
  return 0;
}();
}  // namespace

// Turns what the device road reports into the session's signals.
class DeviceSession::Bridge final : public DeviceObserver {
 public:
  // Called from the constructor of the session itself, so only the reference is kept here. The
  // calls arrive in the thread that runs the core, and Qt queues each signal to receivers living
  // in another thread.
  explicit Bridge(DeviceSession& session) : s_(session) {}

  void statusReported(const DeviceStatus& status) override { emit s_.statusReported(status); }
  void activityChanged(LinkActivity activity) override { emit s_.activityChanged(activity); }
  void noteChanged(const LinkNote& note) override { emit s_.noteChanged(note); }
  void progressAdvance(int blocks) override { emit s_.progressAdvanced(blocks); }
  void progressStart(int maximum) override { emit s_.progressStarted(maximum); }
  void progressSet(int position) override { emit s_.progressSet(position); }
  void progressFinish() override { emit s_.progressFinished(); }
  void refresh() override { emit s_.refreshRequested(); }
  void processListChanged() override { emit s_.processListChanged(); }
  void setPortText(const QString& text) override { emit s_.portTextChanged(text); }
  void portMenuChanged(const PortMenuState& menu) override { emit s_.portMenuChanged(menu); }

 private:
  DeviceSession& s_;
};

// The bridge is built before the core, which keeps a reference to it, and is destroyed after it
// because members go in reverse order. Both timers are children of the session, so moveToThread
// takes them along to the worker.
DeviceSession::DeviceSession(const ProgramPaths& paths, Prompter& prompter, Clock& clock, SerialLineMaker makeLine,
                             DeviceLink::PortSource ports)
    : bridge_(std::make_unique<Bridge>(*this)),
      core_(std::make_unique<DeviceCore>(paths, clock, prompter, *bridge_, std::move(makeLine), std::move(ports))),
      linkTimer_(new QTimer(this)),
      minuteTimer_(new QTimer(this)),
      liveAlarmCheck_(paths.alarmFile()),
      liveAlarmNames_(paths.aliasFile()) {
  (void)kMetaTypes;
  linkTimer_->setInterval(LinkCheckIntervalMs);
  // Single shot, because each minute tick returns the wait until the next one. The wait thus
  // counts from the end of a pass, and a long pass cannot pile up ticks.
  minuteTimer_->setSingleShot(true);
  connect(linkTimer_, &QTimer::timeout, this, &DeviceSession::runLinkTick);
  connect(minuteTimer_, &QTimer::timeout, this, &DeviceSession::runMinuteTick);
  core_->acquisition.SetStoreWait(kStoreWaitMs);
  // The append path calls this in the worker thread for each sample before its run is written to
  // the file. The switch is atomic because the UI thread sets it, and it is read again for each
  // sample, so a change takes effect in the middle of a pass.
  core_->acquisition.SetSampleHook([this](const quint8* sample, int index) {
    if (!liveCheck_.load()) return;
    const SampleAlarms alarms = liveAlarmCheck_.check(core_->acquisition.CurrentHeader(),
                                                      core_->acquisition.LiveTypeTable(), sample, index,
                                                      TextContext{langId(), {}, liveAlarmNames_});
    if (!alarms.lines.isEmpty()) emit liveAlarms(alarms.lines, alarms.soundDue);
  });
}

DeviceSession::~DeviceSession() = default;

// Runs in the caller's thread. As a queued slot it would wait in the worker's event queue until
// the very pass it is meant to stop had ended.
void DeviceSession::cancel() { core_->acquisition.cancel(); }

void DeviceSession::start() {
  if (closing_.load()) return;
  core_->SetUpLog();
  core_->link.rebuildPortMenu();
  afterConnect(core_->link.SelectStartPort(runPort_, fallbackPort_));
}

void DeviceSession::rebuildPortMenu() {
  if (!closing_.load()) core_->link.rebuildPortMenu();
}

void DeviceSession::selectPort(int number) {
  if (closing_.load()) return;
  // The timer stays off unless the new port connects: afterConnect starts it again for Connected
  // only.
  linkTimer_->stop();
  afterConnect(core_->link.SelectPort(number));
}

void DeviceSession::selectDevice(const QString& device) {
  if (closing_.load()) return;
  linkTimer_->stop();
  afterConnect(core_->link.SelectDevice(device));
}

void DeviceSession::afterConnect(ConnectOutcome outcome) {
  // Connecting can block on a question to the user, and the program may have begun to end
  // meanwhile. The outcome is then dropped, an Abort included.
  if (closing_.load()) return;
  if (outcome == ConnectOutcome::Connected) linkTimer_->start();
  else if (outcome == ConnectOutcome::Abort) emit abortRequested(kAbortExitCode);
}

void DeviceSession::runLinkTick() {
  // Stopped first and restarted only on Again, so the interval runs from the end of one tick to
  // the start of the next. Stop leaves it off, and HandOver passes control to the minute timer
  // with the delay the acquisition asks for.
  linkTimer_->stop();
  if (closing_.load()) return;
  const LinkTick tick = core_->link.tick();
  // Published through an atomic so that the UI thread can read the date without touching the
  // protocol while the worker uses it.
  packedFirmware_.store(core_->protocol.PackedFirmwareDate());
  if (tick == LinkTick::Again) linkTimer_->start();
  else if (tick == LinkTick::HandOver) minuteTimer_->start(core_->acquisition.StartAfterLink());
}

void DeviceSession::runMinuteTick() {
  // The link check and a pass use the same port, so no link tick may remain armed once passes run.
  linkTimer_->stop();
  minuteTimer_->stop();
  if (closing_.load()) return;
  const int next = core_->acquisition.tick();
  emit passFinished(core_->acquisition.LastOutcome());
  minuteTimer_->start(next);
}

void DeviceSession::armMinuteTimer(std::optional<int> intervalMs) {
  // Without an interval the timer keeps whatever state it had, so a pass already due still comes
  // at its time.
  if (intervalMs && !closing_.load()) minuteTimer_->start(*intervalMs);
}

void DeviceSession::retryRead() {
  if (!closing_.load()) armMinuteTimer(core_->acquisition.retryRead());
}
void DeviceSession::updateRead() {
  if (!closing_.load()) armMinuteTimer(core_->acquisition.updateRead());
}
void DeviceSession::flashRead() {
  if (!closing_.load()) armMinuteTimer(core_->acquisition.flashRead());
}

void DeviceSession::openForScreen() {
  if (closing_.load()) return;
  core_->protocol.ClearCancel();
  emit screenPortReady(core_->protocol.EnsurePortOpen());
}

void DeviceSession::readScreen() {
  if (closing_.load()) return;
  DeviceProtocol& protocol = core_->protocol;
  const bool ok = protocol.ReadScreen();
  // This runs before the image is copied out, so it must leave the receive buffer as it is. The
  // QByteArray then takes its own copy of the bytes, which the queued signal needs because the
  // next exchange reuses the buffer.
  core_->acquisition.FinishAcquisition();
  emit screenRead(ok, ok ? QByteArray(reinterpret_cast<const char*>(protocol.Receive().Bytes.data()), ScreenImageSize)
                         : QByteArray());
}

void DeviceSession::pressKey(int code) {
  if (closing_.load()) return;
  // The key is sent before the signal is emitted, and the screen is read even when the key failed,
  // so keyPressed comes before screenRead.
  emit keyPressed(code, PressScreenKey(core_->protocol, code));
  readScreen();
}

void DeviceSession::shutdown() {
  // QTimer may be stopped only from the thread it lives in, which is why DeviceThread queues this
  // call to the worker.
  linkTimer_->stop();
  minuteTimer_->stop();
  core_->link.ClosePort();
}

// Ownership passes from the unique_ptr to the thread: deleteLater on finished destroys the session
// as the worker ends. The queued start() runs once the worker's event loop does.
DeviceThread::DeviceThread(std::unique_ptr<DeviceSession> session) : session_(session.release()) {
  thread_.setObjectName(QStringLiteral("device"));
  session_->moveToThread(&thread_);
  QObject::connect(&thread_, &QThread::finished, session_, &QObject::deleteLater);
  thread_.start();
  QMetaObject::invokeMethod(session_, &DeviceSession::start, Qt::QueuedConnection);
}

DeviceThread::~DeviceThread() {
  // Set before anything else, so commands already waiting in the queue return at their first check
  // and do not delay the shutdown queued behind them.
  session_->closing_.store(true);
  std::promise<void> shutDown;
  std::future<void> done = shutDown.get_future();
  QMetaObject::invokeMethod(
      session_,
      [this, &shutDown] {
        session_->shutdown();
        shutDown.set_value();
      },
      Qt::QueuedConnection);
  // The stop outlives the cancel flag's clearing by a pass that is starting just now.
  session_->core_->protocol.RequestStop();
  // The queued lambda refers to the local promise, so this frame must last until it has run.
  // Quitting earlier could end the event loop before the shutdown ran and the port was closed.
  // Must not run in the worker itself, which would wait for its own queue.
  done.wait();
  thread_.quit();
  thread_.wait();
}

}  // namespace dalvo
