// Why a file could not be written: the step that failed and the system's error number, which
// the model turns into a text in the user's language (WriteFailureText).
#pragma once
#include <QString>

namespace dalvo {

// The steps of writing a file, in the order the write routine takes them.
enum class WriteStep {
  Open,        // creating the temporary (or opening a file to append to)
  Write,       // handing bytes to the system
  SyncFile,    // forcing the file's bytes to stable storage
  Link,        // giving a finished unnamed temporary its name beside the target
  Close,       // closing it (a network disk may report a lost write only here)
  Rename,      // putting the temporary in place of the target
  SyncFolder,  // forcing the folder entry of the rename to stable storage
};

// What a failure means to the user; the system's number and text are kept besides.
enum class WriteReason { NoSpace, ReadOnly, AccessDenied, NotFound, IoError, Other };

struct WriteFailure {
  WriteStep step = WriteStep::Open;
  int systemError = 0;  // errno, 0 for no failure
  QString path;         // the file the user knows: the target, not the temporary

  bool failed() const { return systemError != 0; }
  WriteReason reason() const;
  // The system's own text for the error number (not translated).
  QString systemText() const;
};

}  // namespace dalvo
