// One process of an acquisition pass: a process the instrument is still recording and whose
// stored pair still says so is extended in place by the samples it does not hold yet; any
// other process is written in full through the store's writer and entered in the bookkeeping.
#pragma once
#include "device/acquisition/AcquisitionSupport.h"
#include "device/acquisition/ProcessStart.h"
#include "store/ProcessWriter.h"

namespace dalvo {

class ProcessFile;
class ProcessRegister;

struct ProcessJob {
  int dirBlock = 0;
  ProcessStart start;
  ProcessPaths paths;
  int points = 0;  // samples to store
  // The instrument is recording it now (PointCount 0xFFFF at CurrentDir): stored as "???" and
  // registered as "Current".
  bool recording = false;
  // PointCount 0xFFFF away from CurrentDir, a recording the instrument never closed: `points`
  // is what its data blocks hold, and erased (all 0xFF) samples at their end are not stored.
  bool interrupted = false;
};

enum class ProcessEnd { Next, EndPass };

class ProcessDownload {
 public:
  ProcessDownload(AcquisitionServices& services, AcquisitionState& state, ProcessRegister& bookkeeping);

  // Handles the process whose header is state.header.
  ProcessEnd Handle(const ProcessJob& job);

 private:
  enum class Extension { NotApplicable, Done, EndPass };
  enum class Attempt { Done, EndPass, WriteError };

  Extension TryExtend(const ProcessJob& job);
  Extension Append(const ProcessJob& job, class ProcessExtender& file, int stored);
  ProcessEnd WriteFull(const ProcessJob& job);
  Attempt WriteOnce(const ProcessJob& job);
  Attempt CopySamples(const ProcessJob& job, ProcessWriter& writer, int& stored);
  bool ReadTypeTable(TypeTable& table);
  void LiveTypesFromLayout(const ProcessFile& stored);
  ProcessEnd StopPass(PassOutcome how);
  PassOutcome InterruptionOutcome() const;

  AcquisitionServices& services_;
  AcquisitionState& state_;
  ProcessRegister& bookkeeping_;
  WriteFailure failure_;  // of the last attempt that failed to write
};

}  // namespace dalvo
