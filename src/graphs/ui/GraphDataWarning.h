// What a graph window does with the outcome of a refresh: the warning box about an unreadable
// sample file each time; the note about a short one once a window, on the status line in the
// words every reader of the process uses.
#pragma once
#include <QString>

#include "graphs/SampleLoading.h"

namespace dalvo {

class ProcessFile;
class Prompter;
class StatusSink;

class GraphDataWarning {
 public:
  // `status`: where notes go (the main window's status line); none drops them.
  GraphDataWarning(Prompter& prompter, StatusSink* status) : prompter_(prompter), status_(status) {}

  // Warns as `result` asks; true when there are new points to draw.
  bool redrawAfter(GraphLoadResult result, const ProcessFile& process);
  // A note of the window's own (the scale it could not use), shown once.
  void noteOnce(const QString& note);

 private:
  Prompter& prompter_;
  StatusSink* status_;
  bool warnedShort_ = false;
  QString lastNote_;
};

}  // namespace dalvo
