// The minute tick, the new-data test, the directory walk and the commands of the acquisition.
#include "device/acquisition/Acquisition.h"

#include <QDir>
#include <QFileInfo>

#include "device/acquisition/DeviceObserver.h"
#include "device/acquisition/FlashDump.h"
#include "device/acquisition/ProcessDownload.h"
#include "device/protocol/Protocol.h"
#include "platform/Clock.h"
#include "store/StoreLock.h"

namespace dalvo {

namespace {

// Runs one pass per timer tick, chosen by state_.mode, and returns the delay to the next. A
// reading pass takes the store's lock, surveys the directory from the newest process back to the
// oldest, then walks forward and downloads what the store lacks. A completed pass switches the
// mode to the cheaper check for new data, which switches it back when the parameters have moved.
// Commands only set the mode and ask for an early tick. Cancelling is a request that the pass
// tests between steps.
constexpr int kMinuteMs = 60000;
constexpr int kFirstTickAfterLinkMs = 1000;
constexpr int kCommandTickMs = 100;
constexpr int kValuesPerBlock = MemoryBlockSize / 4;
constexpr int kMaxValuesPerSample = 256;
constexpr int kMaxPoints = 0xFFFE;

}  // namespace

// Filled by RunSurvey and read by the forward walk in ReadProcesses. Both arrays are indexed by
// directory block; a nonzero entry in known means the process is registered and stored, so it is
// skipped.
struct Acquisition::Survey {
  int dirFirst = 0, dirLast = 0;
  KnownProcesses known{};
  std::array<int, 256> typeBlock{};  // of every surveyed directory block
  int total = 0;                     // blocks to read
  int start = 0;                     // the directory block the handling starts after
};

Acquisition::Acquisition(AcquisitionServices services, const QString& settingsFile)
    : services_(std::move(services)), bookkeeping_(settingsFile) {}

int Acquisition::StartAfterLink() {
  state_.mode = ReadMode::ReadProcesses;
  return kFirstTickAfterLinkMs;
}

int Acquisition::tick() {
  const qint64 began = services_.clock.elapsedMs();
  DeviceProtocol& protocol = services_.protocol;
  auto passEnded = [&](StatusMessage message) {
    DeviceStatus status = DeviceStatus::of(message);
    status.portMissing = protocol.NoLink();
    services_.Report(status);
  };
  switch (state_.mode) {
    case ReadMode::ReadProcesses:
      ReadProcesses();
      // A pass the store's holder kept out read nothing: its own message said so.
      if (state_.outcome != PassOutcome::StoreBusy) passEnded(StatusMessage::CompleteReading);
      break;
    case ReadMode::FlashDump:
      DumpFlash();
      passEnded(StatusMessage::FlashReading);
      break;
    case ReadMode::CheckNewData:
      services_.Report(StatusMessage::CheckingNewData);
      CheckNewData();
      // CheckNewData only changes the mode, so the new data is read here in the same tick instead
      // of a minute later.
      if (!protocol.NoLink() && state_.mode == ReadMode::ReadProcesses) {
        services_.Report(StatusMessage::ReadingData);
        ReadProcesses();
      }
      break;
  }
  // Time spent in the pass is taken off, and whole minutes are added until the result is positive.
  // A pass of 130 s gives -70000, then -10000, then 50000 ms, so the next tick falls 180 s after
  // this one began.
  qint64 interval = kMinuteMs - (services_.clock.elapsedMs() - began);
  while (interval <= 0) interval += kMinuteMs;
  return int(interval);
}

void Acquisition::CheckNewData() {
  DeviceProtocol& protocol = services_.protocol;
  protocol.ClearCancel();
  // Has to be a copy: the parameters are read anew below and compared with these.
  const DeviceParams saved = protocol.Params();
  const bool accepted = protocol.ReadParamsNow();
  if (protocol.NoLink() || protocol.StepCounter() > 0) {
    state_.EndPass(PassOutcome::LinkLost);
    return;
  }
  const DeviceParams& now = protocol.Params();
  if (!accepted || (now.CurrentDir == saved.CurrentDir && now.LivePoints == saved.LivePoints)) {
    // A rejected block says nothing about new data; the next tick asks again.
    FinishAcquisition();
    state_.EndPass(accepted ? PassOutcome::NothingNew : PassOutcome::LinkLost);
    return;
  }
  state_.mode = ReadMode::ReadProcesses;
}

// A closed process has its count in the header and the current one takes LivePoints; otherwise the
// count is worked out from the distance to the next type block. Returns -1 when that end cannot be
// found, which the survey counts as 0 points and ReadProcesses reports and skips.
int Acquisition::ProcessPoints(int dirBlock, const Survey& survey, bool& interrupted) const {
  const ProcessHeader& h = state_.header;
  const DeviceParams& params = services_.protocol.Params();
  interrupted = false;
  if (h.PointCount != RecordingPointCount) return h.PointCount;
  if (dirBlock == params.CurrentDir) return params.LivePoints;
  // A recording the instrument never closed: its samples end where the next process's type
  // block begins.
  interrupted = true;
  const int next = NextBlock(dirBlock, survey.dirFirst, survey.dirLast);
  // Already filled during the survey, because it walks backwards and visits the following process
  // first.
  const int nextType = survey.typeBlock[next];
  const int size = params.DataLast - params.DataFirst + 1;
  if (nextType < params.DataFirst || nextType > params.DataLast || h.ValuesPerSample == 0) return -1;
  // Distance around the circular data area, less the type block itself. With data blocks 100 to
  // 199, type block 195 and next type block 105, -90 becomes 10 and leaves 9 blocks: 196 to 199
  // and 100 to 104. The inner addition is needed because % keeps the negative sign.
  const int blocks = ((nextType - h.TypeBlock) % size + size) % size - 1;
  return int(std::min<qint64>(kMaxPoints, qint64(std::max(blocks, 0)) * MemoryBlockSize / (4 * h.ValuesPerSample)));
}

// False means the pass is over and its outcome already set, so the caller just returns.
bool Acquisition::RunSurvey(Survey& survey) {
  DeviceProtocol& protocol = services_.protocol;
  const DeviceParams& params = protocol.Params();
  int s = params.CurrentDir;
  std::array<quint8, MemoryBlockSize> block;
  for (int i = 0; i < params.ProcessCount; ++i) {
    protocol.ShowStage(LinkStage::NewDataCheck);
    if (StopIfCancelled()) return false;
    if (!protocol.ReadControlBlock(s, block.data())) {
      services_.Report(StatusMessage::CheckConnection);
      protocol.ShowActivity(LinkActivity::Quiet);
      state_.EndPass(PassOutcome::LinkLost);
      return false;
    }
    state_.header = DecodeProcessHeader(block.data());
    survey.typeBlock[s] = state_.header.TypeBlock;
    if (bookkeeping_.FindRegistered(state_.header.ProcessId, survey.dirFirst, survey.dirLast) != 0 && Stored(state_.header)) {
      survey.known[s] = state_.header.ProcessId;
    } else if (state_.header.ValuesPerSample <= kMaxValuesPerSample) {
      bool interrupted = false;
      const int points = std::max(0, ProcessPoints(s, survey, interrupted));
      // Rounds up to whole blocks and adds two per process. If a block held 64 values, 100 points
      // of 6 values would give (600 + 63) / 64 = 10, plus 2.
      survey.total += int((qint64(points) * state_.header.ValuesPerSample + kValuesPerBlock - 1) / kValuesPerBlock) + 2;
    }
    s = PreviousBlock(s, survey.dirFirst, survey.dirLast);
  }
  // One step before the oldest process, since the forward walk advances before it reads. With
  // CurrentDir 5 and three processes, the survey visits 5, 4, 3 and stops at 2; the walk then
  // takes 3, 4, 5.
  survey.start = s;
  return true;
}

// A registered id counts only with its pair in the store: ids are the instrument's own, so
// another instrument's process may carry the id of one stored earlier, and a pair may have been
// deleted since.
bool Acquisition::Stored(const ProcessHeader& header) const {
  // The base name must be formed exactly as for the download job in ReadProcesses, or stored pairs
  // would not be found and would be read again.
  const ProcessPaths paths = ProcessPaths::forBase(services_.paths.dataDir(), RepairedStart(header).BaseName());
  return QFileInfo(paths.params).isFile() && QFileInfo(paths.samples).isFile();
}

bool Acquisition::TakeStoreLock(StoreLock& lock) {
  for (;;) {
    // The callback lets a cancel cut the wait short, which is why the InUse case must ask whether
    // it was cancelled or really busy.
    switch (lock.tryLock(state_.storeWaitMs, [this] { return services_.protocol.Cancelled(); })) {
      case StoreLock::Outcome::Locked:
        if (lock.recovery().failure.failed())
          services_.Report(DeviceStatus::withWrite(StatusMessage::WriteFailed, lock.recovery().failure));
        return true;
      case StoreLock::Outcome::InUse:
        services_.Report(DeviceStatus::withHolder(StatusMessage::StoreBusy, lock.holder()));
        FinishAcquisition();
        state_.EndPass(services_.protocol.Cancelled() ? PassOutcome::Cancelled : PassOutcome::StoreBusy);
        return false;
      case StoreLock::Outcome::Failed:
        // Not even the lock file can be made (a full or write-protected disk): the file question
        // of any store write, Retry once there is room.
        services_.Report(DeviceStatus::withWrite(StatusMessage::WriteFailed, lock.failure()));
        if (services_.AskRetryWrite()) continue;
        // After a refusal the next ticks only check for new data, so the question does not come
        // back every minute. The InUse case leaves the mode alone, so that read is tried again.
        state_.mode = ReadMode::CheckNewData;
        FinishAcquisition();
        state_.EndPass(PassOutcome::WriteFailed);
        return false;
    }
  }
}

bool Acquisition::StopIfCancelled() {
  if (!services_.protocol.Cancelled()) return false;
  FinishAcquisition();
  state_.EndPass(PassOutcome::Cancelled);
  return true;
}

void Acquisition::ReadProcesses() {
  DeviceProtocol& protocol = services_.protocol;
  protocol.ClearCancel();
  const DeviceParams& params = protocol.Params();
  Survey survey;
  survey.dirFirst = params.DirFirst;
  survey.dirLast = std::min<int>(params.DirLast, MaxRegisterBlock);
  // The whole pass holds the store's lock: its bookkeeping and every pair it writes.
  QDir().mkpath(services_.paths.dataDir());
  StoreLock lock(services_.paths);
  if (!TakeStoreLock(lock)) return;
  // Done under the lock and before Load, so the survey works from the bookkeeping as forgetting
  // left it.
  if (state_.forgetPending) {
    bookkeeping_.ForgetAll();
    state_.forgetPending = false;
  }
  bookkeeping_.Load();
  if (!RunSurvey(survey)) return;
  // Keeps just the entries the survey confirmed against the store.
  bookkeeping_.Rewrite(survey.known, survey.dirFirst, survey.dirLast);
  if (survey.total == 0) {
    state_.mode = ReadMode::CheckNewData;
    FinishAcquisition();
    state_.EndPass(PassOutcome::Completed);
    return;
  }

  services_.observer.progressStart(survey.total);
  ProcessDownload download(services_, state_, bookkeeping_);
  std::array<quint8, MemoryBlockSize> block;
  int s = survey.start;
  for (int i = 0; i < params.ProcessCount; ++i) {
    s = NextBlock(s, survey.dirFirst, survey.dirLast);
    if (survey.known[s] != 0) continue;
    if (StopIfCancelled()) return;
    // A failed read is repeated until it succeeds, the link is lost or the user cancels; the
    // survey, in contrast, gives up at its first failure.
    while (!protocol.ReadControlBlock(s, block.data()))
      if (protocol.NoLink() || protocol.Cancelled()) {
        FinishAcquisition();
        state_.EndPass(protocol.Cancelled() ? PassOutcome::Cancelled : PassOutcome::LinkLost);
        return;
      }
    state_.header = DecodeProcessHeader(block.data());
    const ProcessHeader& h = state_.header;
    // Checked before the header is used for the job: a damaged one costs only its own process, and
    // the walk goes on.
    if (h.ValuesPerSample > kMaxValuesPerSample || h.TypeBlock < params.DataFirst || h.TypeBlock > params.DataLast) {
      services_.Report(DeviceStatus::withNumber(StatusMessage::DamagedHeader, s));
      continue;
    }
    ProcessJob job;
    job.dirBlock = s;
    job.start = RepairedStart(h);
    job.paths = ProcessPaths::forBase(services_.paths.dataDir(), job.start.BaseName());
    // An open point count means a live recording only in the current directory block; elsewhere
    // ProcessPoints marks the process as interrupted.
    job.recording = h.PointCount == RecordingPointCount && s == params.CurrentDir;
    job.points = ProcessPoints(s, survey, job.interrupted);
    if (job.points < 0) {
      services_.Report(DeviceStatus::withNumber(StatusMessage::NoDataEnd, s));
      continue;
    }
    // Mode and outcome stay as Handle left them.
    if (download.Handle(job) == ProcessEnd::EndPass) return;
  }
  state_.mode = ReadMode::CheckNewData;
  FinishAcquisition();
  state_.EndPass(PassOutcome::Completed);
}

// The qualifier is needed: inside the class the plain name finds this member, not the free
// function.
void Acquisition::DumpFlash() { dalvo::DumpFlash(services_, state_); }

void Acquisition::ReadAgain() {
  // Refreshed first because the survey takes its starting block and process count from the
  // parameters.
  services_.protocol.ReadParamsNow();
  state_.mode = ReadMode::ReadProcesses;
}

std::optional<int> Acquisition::retryRead() {
  services_.protocol.ClearCancel();
  if (!services_.protocol.EnsurePortOpen()) return std::nullopt;
  // The bookkeeping is store data: forgotten now when the store is free, else by the pass that
  // waits for it.
  if (StoreLock lock(services_.paths); lock.tryLock() == StoreLock::Outcome::Locked) bookkeeping_.ForgetAll();
  else state_.forgetPending = true;
  ReadAgain();
  services_.Report(StatusMessage::FullReadout);
  return kCommandTickMs;
}

// Unlike retryRead it keeps the bookkeeping, so processes already stored are skipped.
std::optional<int> Acquisition::updateRead() {
  services_.protocol.ClearCancel();
  if (!services_.protocol.EnsurePortOpen()) return std::nullopt;
  ReadAgain();
  services_.Report(StatusMessage::ReadingNewData);
  return kCommandTickMs;
}

std::optional<int> Acquisition::flashRead() {
  services_.protocol.ClearCancel();
  if (!services_.protocol.EnsurePortOpen()) return std::nullopt;
  state_.mode = ReadMode::FlashDump;
  services_.Report(StatusMessage::ReadingFlash);
  return kCommandTickMs;
}

void Acquisition::cancel() {
  services_.protocol.RequestCancel();
  services_.Report(StatusMessage::CancelPressed);
}

}  // namespace dalvo
