// Extension in place and full write of one process. Samples go from the receive buffer to the
// file in runs of whole samples, so a process costs one file write per block read, whatever
// its length, and memory does not grow with it.
#include "device/acquisition/ProcessDownload.h"

#include <algorithm>
#include <array>

#include "device/acquisition/DeviceObserver.h"
#include "device/acquisition/ProcessRegister.h"
#include "device/protocol/Protocol.h"
#include "device/acquisition/SampleStream.h"
#include "model/Measurement.h"
#include "store/ProcessFile.h"
#include "store/ProcessStore.h"
#include "platform/Clock.h"

namespace dalvo {

namespace {


bool IsErased(const char* sample, int bytes) {
  return std::all_of(sample, sample + bytes, [](char b) { return quint8(b) == 0xFF; });
}

// What the parameter file of `job` says with `points` samples stored.
ProcessRecord RecordOf(const ProcessJob& job, const ProcessHeader& header, int points) {
  ProcessRecord r;
  const ProcessStart& s = job.start;
  r.startFields = {s.year, s.month, s.day, s.hour, s.minute, s.second, 0};
  r.start = s.start;
  r.period = header.PeriodCode;
  r.stopState = job.recording ? StopState::Recording : StopState::Stopped;
  r.point = points;
  return r;
}

// The adapters of the header with the type codes of the type table, in the header's order.
ProcessLayout LayoutOf(const ProcessHeader& header, const TypeTable& table) {
  ProcessLayout layout;
  for (int i = 0; i < 32 && header.AdapterIds[i] != 0xFF; ++i) {
    AdapterSlot& slot = layout.adapters[std::size_t(i)];
    slot.number = header.AdapterIds[i];
    slot.mask = header.ExclusionMasks[i];
    std::copy(table.Codes[i].begin(), table.Codes[i].end(), slot.codes.begin());
  }
  return layout;
}

}  // namespace

ProcessDownload::ProcessDownload(AcquisitionServices& services, AcquisitionState& state, ProcessRegister& bookkeeping)
    : services_(services), state_(state), bookkeeping_(bookkeeping) {}

ProcessEnd ProcessDownload::Handle(const ProcessJob& job) {
  switch (TryExtend(job)) {
    case Extension::Done:
      bookkeeping_.EnsureCurrent(state_.header.ProcessId);
      return ProcessEnd::Next;
    case Extension::EndPass: return ProcessEnd::EndPass;
    case Extension::NotApplicable: break;
  }
  return WriteFull(job);
}

PassOutcome ProcessDownload::InterruptionOutcome() const {
  return services_.protocol.Cancelled() ? PassOutcome::Cancelled : PassOutcome::LinkLost;
}

ProcessEnd ProcessDownload::StopPass(PassOutcome how) {
  services_.FinishAcquisition();
  state_.EndPass(how);
  return ProcessEnd::EndPass;
}

void ProcessDownload::LiveTypesFromLayout(const ProcessFile& stored) {
  // The stored layout lists adapters by number; the live check walks them in the header's
  // order, so each row is matched by adapter number.
  const ProcessLayout& layout = stored.layout();
  TypeTable table;
  for (auto& row : table.Codes) row.fill(NoSensorTypeCode);
  for (int i = 0; i < 32 && state_.header.AdapterIds[i] != 0xFF; ++i)
    for (const AdapterSlot& slot : layout.adapters)
      if (slot.number != 0 && slot.number == state_.header.AdapterIds[i]) {
        std::copy(slot.codes.begin(), slot.codes.end(), table.Codes[i].begin());
        break;
      }
  state_.liveTypes = table;
  state_.layoutFile = stored.paramsPath();
}

ProcessDownload::Extension ProcessDownload::TryExtend(const ProcessJob& job) {
  const ProcessHeader& header = state_.header;
  const QString& ini = job.paths.params;
  if (!job.recording || header.ValuesPerSample == 0) return Extension::NotApplicable;
  const ProcessFile stored = ProcessFile::read(ini);
  if (stored.stopState() != StopState::Recording || stored.start() != job.start.start) return Extension::NotApplicable;
  if (PeriodSeconds(stored.period()) != PeriodSeconds(PeriodToDays(header.PeriodCode))) return Extension::NotApplicable;

  const qint64 rowBytes = 4 * qint64(header.ValuesPerSample);
  ProcessExtender file;
  if (file.open(job.paths.samples, stored.storedPoint(), rowBytes) !=
      ProcessExtender::OpenResult::Ok)
    return Extension::NotApplicable;
  const int rows = int(file.fileSize() / rowBytes);
  const int live = services_.protocol.Params().LivePoints;
  if (live == rows) {
    file.close();
    services_.observer.progressAdvance(int(file.fileSize() / MemoryBlockSize + 1));
    return Extension::Done;
  }
  if (live < rows) {
    // The instrument holds fewer samples than the store: the stored pair is not this
    // recording's, so it is written anew.
    file.close();
    return Extension::NotApplicable;
  }
  if (state_.layoutFile != ini) LiveTypesFromLayout(stored);
  return Append(job, file, rows);
}

ProcessDownload::Extension ProcessDownload::Append(const ProcessJob& job, ProcessExtender& file, int stored) {
  const ProcessHeader& header = state_.header;
  const int rowBytes = 4 * header.ValuesPerSample;
  const int live = services_.protocol.Params().LivePoints;
  // Point is written only after the rows it counts are on stable storage.
  auto storePoint = [&](int point) {
    const bool synced = file.sync();
    file.close();
    if (!synced) {
      services_.Report(DeviceStatus::withWrite(StatusMessage::WriteFailed, file.failure()));
      return false;
    }
    const WriteFailure failure = WriteStoredPoint(job.paths.params, point);
    if (failure.failed()) services_.Report(DeviceStatus::withWrite(StatusMessage::WriteFailed, failure));
    const bool written = !failure.failed();
    services_.observer.refresh();
    return written;
  };
  SampleStream stream(services_.protocol, header.TypeBlock, rowBytes);
  if (!stream.Seek(stored, services_.observer)) {
    file.close();
    StopPass(InterruptionOutcome());
    return Extension::EndPass;
  }
  int count = stored;
  while (count < live) {
    if (services_.protocol.Cancelled() || !stream.Fill()) {
      storePoint(count);
      StopPass(InterruptionOutcome());
      return Extension::EndPass;
    }
    const int run = std::min(stream.Ready(), live - count);
    if (state_.sampleHook)
      for (int k = 0; k < run; ++k) state_.sampleHook(stream.Data() + k * rowBytes, count + k);
    if (!file.append(reinterpret_cast<const char*>(stream.Data()), qint64(run) * rowBytes)) {
      // The rows appended before stay, counted by Point; the torn write is cut off again.
      DeviceStatus status = DeviceStatus::withWrite(StatusMessage::AppendFailed, file.failure());
      status.text = job.paths.samples;
      services_.Report(status);
      storePoint(count);
      StopPass(PassOutcome::WriteFailed);
      return Extension::EndPass;
    }
    stream.Consume(run);
    count += run;
  }
  if (!storePoint(live)) {
    StopPass(PassOutcome::WriteFailed);
    return Extension::EndPass;
  }
  return Extension::Done;
}

bool ProcessDownload::ReadTypeTable(TypeTable& table) {
  std::array<quint8, MemoryBlockSize> block;
  if (!services_.protocol.ReadControlBlock(state_.header.TypeBlock, block.data())) return false;
  table = DecodeTypeTable(block.data());
  return true;
}

ProcessEnd ProcessDownload::WriteFull(const ProcessJob& job) {
  for (;;) {
    switch (WriteOnce(job)) {
      case Attempt::Done: return ProcessEnd::Next;
      case Attempt::EndPass: return ProcessEnd::EndPass;
      case Attempt::WriteError: break;
    }
    // The temporaries are gone and the old pair is untouched; Retry writes the process again
    // from its first block.
    services_.Report(DeviceStatus::withWrite(StatusMessage::WriteFailed, failure_));
    if (!services_.AskRetryWrite()) {
      state_.mode = ReadMode::CheckNewData;
      return StopPass(PassOutcome::WriteFailed);
    }
  }
}

ProcessDownload::Attempt ProcessDownload::WriteOnce(const ProcessJob& job) {
  const ProcessHeader& header = state_.header;
  ProcessWriter writer(job.paths);  // cancels (removes both temporaries) unless completed
  ProcessRecord record = RecordOf(job, header, job.points);
  if (!writer.writeProcessKeys(record)) return Attempt::WriteError;

  TypeTable table;
  while (!ReadTypeTable(table))
    if (services_.protocol.NoLink() || services_.protocol.Cancelled()) {
      StopPass(InterruptionOutcome());
      return Attempt::EndPass;
    }
  record.layout = LayoutOf(header, table);
  if (!writer.writeAdapterKeys(record)) return Attempt::WriteError;
  state_.liveTypes = table;
  state_.layoutFile = job.paths.params;

  while (!writer.createSamples()) {
    services_.Report(DeviceStatus::withWrite(StatusMessage::WriteFailed, writer.failure()));
    if (!services_.AskRetryWrite()) {
      state_.mode = ReadMode::CheckNewData;
      StopPass(PassOutcome::WriteFailed);
      return Attempt::EndPass;
    }
  }

  int stored = 0;
  const Attempt copied = CopySamples(job, writer, stored);
  if (copied != Attempt::Done) return copied;
  record.point = stored;
  if (job.interrupted && stored != job.points && !writer.writeProcessKeys(record)) return Attempt::WriteError;
  if (!writer.complete(services_.clock.now())) {
    failure_ = writer.failure();
    return Attempt::WriteError;
  }

  if (job.recording) bookkeeping_.RegisterCurrent(header.ProcessId);
  else bookkeeping_.RegisterAt(job.dirBlock, header.ProcessId);
  services_.Report(DeviceStatus::withTime(StatusMessage::ProcessRead, job.start.start));
  services_.observer.refresh();
  services_.observer.processListChanged();
  return Attempt::Done;
}

ProcessDownload::Attempt ProcessDownload::CopySamples(const ProcessJob& job, ProcessWriter& writer, int& stored) {
  const int rowBytes = 4 * state_.header.ValuesPerSample;
  if (rowBytes == 0) {  // a process without channels: its rows are empty
    stored = job.points;
    return Attempt::Done;
  }
  static const std::array<char, 4 * 256> erased = [] {
    std::array<char, 4 * 256> a;
    a.fill(char(0xFF));
    return a;
  }();
  SampleStream stream(services_.protocol, state_.header.TypeBlock, rowBytes);
  int taken = 0, erasedRun = 0;
  while (taken < job.points) {
    if (services_.protocol.Cancelled() || !stream.Fill()) {
      writer.cancel();
      StopPass(InterruptionOutcome());
      return Attempt::EndPass;
    }
    const int run = std::min(stream.Ready(), job.points - taken);
    const char* data = reinterpret_cast<const char*>(stream.Data());
    bool ok = true;
    if (!job.interrupted) {
      ok = writer.appendSamples(data, qint64(run) * rowBytes);
    } else {
      // Erased samples are held back until a written one follows them, so those after the
      // last sample taken are never stored.
      for (int k = 0; k < run && ok; ++k) {
        const char* sample = data + k * rowBytes;
        if (IsErased(sample, rowBytes)) {
          ++erasedRun;
          continue;
        }
        for (; erasedRun > 0 && ok; --erasedRun) ok = writer.appendSamples(erased.data(), rowBytes);
        ok = ok && writer.appendSamples(sample, rowBytes);
      }
    }
    if (!ok) {
      failure_ = writer.failure();
      return Attempt::WriteError;
    }
    stream.Consume(run);
    taken += run;
  }
  stored = taken - erasedRun;
  return Attempt::Done;
}

}  // namespace dalvo
