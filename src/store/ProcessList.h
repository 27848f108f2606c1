// The list of stored processes: parameter-file names sorted by name and one text line each.
#pragma once
#include <QString>
#include <QStringList>

#include "model/TextContext.h"

namespace dalvo {

struct ProcessListing {
  QStringList fileNames;  // "200514_0930.ini", sorted ascending
  QStringList lines;      // same order: "14 мая 2020, 09:30:00 - ???"
};

// Every ??????_????.ini of `dataDir` that has a StartDay, in the language of `text`. Only reads:
// the temporaries of a writer at work are none of a reader's business (leftovers are removed by
// the holder of the store's lock, StoreLock).
ProcessListing BuildProcessList(const QString& dataDir, const TextContext& text);

// The list line of one parameter file; empty when it has no StartDay.
QString ProcessListLine(const QString& iniPath, const TextContext& text);

}  // namespace dalvo
