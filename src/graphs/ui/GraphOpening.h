// What a graph window is opened on: the program folder, the process and the main window's text
// context.
#pragma once
#include <QString>
#include <functional>

#include "model/Language.h"
#include "model/ProgramPaths.h"
#include "model/TextContext.h"

namespace dalvo {

class FileChooser;
class StatusSink;

struct GraphOpening {
  ProgramPaths paths;
  QString processFile;  // full path of the parameter file
  // The main window's language, units and names, asked again on every refresh so a change of
  // units reaches the open graph.
  std::function<TextContext()> textContext;
  // Where the window's notes go (the main window's status line); none drops them.
  StatusSink* status = nullptr;
  // The save dialog of "Save picture…": the main window's; the platform's when none is given.
  FileChooser* files = nullptr;

  // The context now; the screen's language without units or names when none was given.
  TextContext text() const { return textContext ? textContext() : TextContext{langId(), {}, {}}; }
};

}  // namespace dalvo
