// dalvo-cli download --alarms: the live limit check of every sample appended to the process
// still recording, its lines on stdout as they arise.
#pragma once
#include "cli/CliCommand.h"
#include "device/acquisition/LiveAlarmCheck.h"

namespace dalvo {
class Acquisition;
}

namespace dalvo::cli {

// Hooked into the acquisition while it lives. The limits file's Enable and ErrorEnable switch
// the check and its sensor-error lines, as the program's check boxes do.
class LiveAlarmPrinter {
 public:
  LiveAlarmPrinter(const CliContext& ctx, Acquisition& acquisition);
  ~LiveAlarmPrinter();
  LiveAlarmPrinter(const LiveAlarmPrinter&) = delete;
  LiveAlarmPrinter& operator=(const LiveAlarmPrinter&) = delete;

 private:
  void print(const quint8* sample, int index);

  const CliContext& ctx_;
  Acquisition& acquisition_;
  LiveAlarmCheck check_;
};

}  // namespace dalvo::cli
