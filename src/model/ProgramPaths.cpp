// Normalisation of the program folder.
#include "model/ProgramPaths.h"

#include <QDir>

namespace dalvo {

ProgramPaths::ProgramPaths(const QString& root) {
  QString r = QDir::fromNativeSeparators(root);
  while (r.size() > 1 && r.endsWith(QLatin1Char('/'))) r.chop(1);
  root_ = r;
}

}  // namespace dalvo
