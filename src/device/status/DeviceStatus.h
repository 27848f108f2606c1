// What the instrument's side reports to whoever shows it, as values: the activity of the line,
// the note on the current exchange and the status messages. Nothing here is a text; the owner
// turns the values into words of its language with DeviceStatusTexts.
#pragma once
#include <QMetaType>
#include <QString>

#include "device/protocol/FirmwareVersion.h"
#include "platform/SerialLine.h"
#include "platform/WriteFailure.h"
#include "store/StoreLock.h"

namespace dalvo {

// The line's activity: a command under way, nothing under way, the last command failed.
enum class LinkActivity { Busy, Quiet, Failed };

// The exchange the protocol is at, and how often its command could not be sent.
enum class LinkStage { None, Connecting, VersionRead, ParamsRead, ScreenRead, NewDataCheck, DataRead, LastRead };

struct LinkNote {
  LinkStage stage = LinkStage::None;
  double time = 0;      // LastRead: when the last read ended (days since 30.12.1899)
  int failedSends = 0;  // sends that failed since the stage began

  bool operator==(const LinkNote&) const = default;
};

enum class StatusMessage {
  PortMissing,       // the port cannot be opened (any more)
  CheckConnection,   // the instrument gave no version reply
  FirmwareVersion,   // a version reply was accepted: `firmware`
  PortSelected,      // `text`: the port's label
  PortOpenFailed,    // `failure`: the system's reason
  CompleteReading,   // a pass reading every process ended (`portMissing` when the port went away)
  FlashReading,      // a flash dump ended (`portMissing` as above)
  CheckingNewData,
  ReadingData,
  FullReadout,       // the commands: read everything again, read new data, dump the flash
  ReadingNewData,
  ReadingFlash,
  CancelPressed,
  DamagedHeader,     // `number`: the directory block skipped
  NoDataEnd,         // `number`: the directory block skipped
  ProcessRead,       // `time`: the start of the process stored
  AppendFailed,      // `text`: the sample file that could not be extended; `write`: why
  WriteFailed,       // `write`: the file that could not be written and why
  StoreBusy          // `holder`: the program whose lock kept a pass from the store
};

struct DeviceStatus {
  StatusMessage message = StatusMessage::CheckConnection;
  int number = 0;
  double time = 0;
  QString text;
  FirmwareDate firmware;
  LineFailure failure;
  WriteFailure write;
  StoreHolder holder;
  bool portMissing = false;

  static DeviceStatus of(StatusMessage message);
  static DeviceStatus withNumber(StatusMessage message, int number);
  static DeviceStatus withTime(StatusMessage message, double time);
  static DeviceStatus withText(StatusMessage message, const QString& text);
  static DeviceStatus withWrite(StatusMessage message, const WriteFailure& write);
  static DeviceStatus withHolder(StatusMessage message, const StoreHolder& holder);
};

inline DeviceStatus DeviceStatus::of(StatusMessage message) {
  DeviceStatus s;
  s.message = message;
  return s;
}

inline DeviceStatus DeviceStatus::withNumber(StatusMessage message, int number) {
  DeviceStatus s = of(message);
  s.number = number;
  return s;
}
inline DeviceStatus DeviceStatus::withTime(StatusMessage message, double time) {
  DeviceStatus s = of(message);
  s.time = time;
  return s;
}
inline DeviceStatus DeviceStatus::withText(StatusMessage message, const QString& text) {
  DeviceStatus s = of(message);
  s.text = text;
  return s;
}

inline DeviceStatus DeviceStatus::withWrite(StatusMessage message, const WriteFailure& write) {
  DeviceStatus s = of(message);
  s.write = write;
  return s;
}

inline DeviceStatus DeviceStatus::withHolder(StatusMessage message, const StoreHolder& holder) {
  DeviceStatus s = of(message);
  s.holder = holder;
  return s;
}

}  // namespace dalvo

Q_DECLARE_METATYPE(dalvo::LinkActivity)
Q_DECLARE_METATYPE(dalvo::LinkNote)
Q_DECLARE_METATYPE(dalvo::DeviceStatus)
