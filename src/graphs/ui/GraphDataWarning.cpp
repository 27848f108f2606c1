// Warnings and notes of the graph windows.
#include "graphs/ui/GraphDataWarning.h"

#include <QDir>

#include "model/Language.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "store/ProcessFile.h"
#include "store/ShortSampleFile.h"

namespace dalvo {

namespace {
// Turns the result of a load into a message for the user and a yes or no on redrawing. An
// unreadable file stops at a box, while a short one leaves a note and is still drawn.
const MessagePair kCantRead{"Не удается прочитать файл данных ", "Can't read data file "};
}  // namespace

bool GraphDataWarning::redrawAfter(GraphLoadResult result, const ProcessFile& process) {
  if (result == GraphLoadResult::Unchanged) return false;
  if (result == GraphLoadResult::FileUnreadable) {
    prompter_.ask(kCantRead.text() + QDir::toNativeSeparators(process.samplesPath()), PromptIcon::Warning,
                  PromptButtons::Ok);
    return false;
  }
  if (result == GraphLoadResult::FileShort && !warnedShort_) {
    // Set before the note goes out and never cleared, so later short loads just redraw.
    warnedShort_ = true;
    noteOnce(ShortSampleFileNote(process, langId()));
  }
  return true;
}

void GraphDataWarning::noteOnce(const QString& note) {
  // Compared with the latest note alone: A, B, A shows A twice.
  if (note.isEmpty() || note == lastNote_) return;
  lastNote_ = note;
  if (status_) status_->showStatus(note);
}

}  // namespace dalvo
