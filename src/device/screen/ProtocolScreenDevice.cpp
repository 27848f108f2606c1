// The screen device's worker thread: the port, the protocol and the three requests.
#include "device/screen/ProtocolScreenDevice.h"

#include <memory>

#include "device/protocol/Protocol.h"
#include "device/screen/ScreenTransactions.h"

namespace dalvo {

// Lives in the worker thread; everything it shows leaves as a signal of the device.
class ProtocolScreenDevice::Worker final : public QObject, public ProtocolObserver {
 public:
  // Runs in the thread that creates the device, before the move to the worker thread. It only
  // prepares the port; requests open it later.
  Worker(ProtocolScreenDevice& owner, const QString& portName, Clock& clock, SerialLineMaker makeLine)
      : owner_(owner), comm_(std::make_unique<SerialComm>(clock, std::move(makeLine))) {
    ApplyInstrumentPortSettings(*comm_);
    comm_->SetDeviceName(portName);
    protocol_ = std::make_unique<DeviceProtocol>(*comm_, clock, *this);
  }

  DeviceProtocol& protocol() { return *protocol_; }

  // Closes the port in the thread that opened it.
  void teardown() {
    // The protocol holds a reference to the port object, so it has to go first.
    protocol_.reset();
    comm_.reset();
  }

  void statusReported(const DeviceStatus& status) override { emit owner_.statusReported(status); }
  void activityChanged(LinkActivity) override {}  // the window shows no activity of its own
  void noteChanged(const LinkNote& note) override { emit owner_.noteChanged(note); }
  void progressAdvance(int) override {}  // screen and key transactions move no progress bar

 private:
  ProtocolScreenDevice& owner_;
  std::unique_ptr<SerialComm> comm_;
  std::unique_ptr<DeviceProtocol> protocol_;
};

// The worker gets no QObject parent, since Qt does not move an object with a parent to another
// thread.
ProtocolScreenDevice::ProtocolScreenDevice(const QString& portName, Clock& clock, SerialLineMaker makeLine)
    : worker_(new Worker(*this, portName, clock, std::move(makeLine))) {
  thread_.setObjectName(QStringLiteral("ScreenDevice"));
  worker_->moveToThread(&thread_);
  thread_.start();
}

ProtocolScreenDevice::~ProtocolScreenDevice() {
  // The order matters: the flag turns requests still queued into no-ops, the blocking call waits
  // for the running one and closes the port in its own thread, and only then may the thread end
  // and the worker be deleted. Destroying the device from the worker thread would deadlock here.
  stopping_.store(true);
  worker_->protocol().RequestCancel();
  QMetaObject::invokeMethod(worker_, [this] { worker_->teardown(); }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
  delete worker_;
}

template <typename Job>
void ProtocolScreenDevice::post(Job job) {
  QMetaObject::invokeMethod(
      worker_,
      [this, job = std::move(job)] {
        // Tested when the job runs, not when it is posted, so requests overtaken by the destructor
        // do nothing.
        if (!stopping_.load()) job(worker_->protocol());
      },
      Qt::QueuedConnection);
}

void ProtocolScreenDevice::requestOpen() {
  post([this](DeviceProtocol& protocol) {
    protocol.ClearCancel();
    const bool ok = protocol.EnsurePortOpen();
    // The version is read until one was accepted; portReady reports only whether the port opened.
    if (ok && !protocol.Firmware()) protocol.ReadVersionNow();
    packedDate_.store(protocol.PackedFirmwareDate());
    emit portReady(ok);
  });
}

void ProtocolScreenDevice::requestScreen() {
  post([this](DeviceProtocol& protocol) {
    const std::optional<QByteArray> image = ReadScreenImage(protocol);
    emit screenRead(image.has_value(), image.value_or(QByteArray()));
  });
}

void ProtocolScreenDevice::requestKey(int code) {
  post([this, code](DeviceProtocol& protocol) {
    // The screen is read even after a failed key press, so screenRead follows keyPressed either
    // way.
    emit keyPressed(code, PressScreenKey(protocol, code));
    const std::optional<QByteArray> image = ReadScreenImage(protocol);
    emit screenRead(image.has_value(), image.value_or(QByteArray()));
  });
}

}  // namespace dalvo
