// The note about a sample file shorter than its process's Point.
#include "store/ShortSampleFile.h"

#include <QDir>

#include "store/ProcessFile.h"

namespace dalvo {

QString ShortSampleFileNote(const ProcessFile& process, int lang) {
  if (!process.sampleFileShort()) return {};
  // One pass, so a path holding "%1" stays as it is.
  return kShortSampleFile.text(lang).arg(QString::number(process.pointCount()), QString::number(process.storedPoint()),
                                         QDir::toNativeSeparators(process.samplesPath()));
}

}  // namespace dalvo
