#include "graphs/ui/GraphDataWarning.h"

#include <QDir>

#include "model/Language.h"
#include "platform/Prompter.h"

namespace dalvo {

namespace {
const MessagePair kCantRead{"Не удается прочитать файл данных ", "Can't read data file "};
}  // namespace

bool GraphDataWarning::redrawAfter(GraphLoadResult result, const QString& dataFile) {
  if (result == GraphLoadResult::Unchanged) return false;
  if (result == GraphLoadResult::FileUnreadable) {
    warn(dataFile);
    return false;
  }
  if (result == GraphLoadResult::FileShort && !warnedShort_) {
    warnedShort_ = true;
    warn(dataFile);
  }
  return true;
}

void GraphDataWarning::warn(const QString& dataFile) {
  prompter_.ask(kCantRead.text() + QDir::toNativeSeparators(dataFile), PromptIcon::Warning, PromptButtons::Ok);
}

}  // namespace dalvo
