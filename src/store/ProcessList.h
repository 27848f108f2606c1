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

// Deletes leftover temporaries (??????_????.i and .b, and those of the write routine that a
// crash left behind) in `dataDir`, then lists every ??????_????.ini that has a StartDay, in the
// language of `text`.
ProcessListing BuildProcessList(const QString& dataDir, const TextContext& text);

// The two halves of BuildProcessList. Listing alone is for moments when the acquisition may be
// writing temporaries of its next process.
void RemoveLeftoverTemporaries(const QString& dataDir);
ProcessListing ListStoredProcesses(const QString& dataDir, const TextContext& text);

// The list line of one parameter file; empty when it has no StartDay.
QString ProcessListLine(const QString& iniPath, const TextContext& text);

}  // namespace dalvo
