// Replacing a stored pair as one step. Before the first rename a small record naming both
// temporaries is made durable (Data/Commit.rec, a name no reader of the store looks at); a stop
// between the two renames is completed from it by the next holder of the store's lock, so a
// new sample file never stays beside an old parameter file.
#pragma once
#include <QString>

#include "platform/FileReplacement.h"
#include "platform/WriteFailure.h"

namespace dalvo {

QString CommitRecordPath(const QString& dataDir);

// Commits `samples` first and `params` second, both opened and written, targets in one folder.
// The record is written only when a stored parameter file is replaced: before a process's first
// parameter file is in place no reader sees it, whatever sample file stands there. False with
// the failure in `failure`; then, when no rename has happened, both temporaries are removed and
// the old pair stays as it was.
bool CommitPair(FileReplacement& samples, FileReplacement& params, WriteFailure& failure);

// The outcome of completing an interrupted commit.
enum class PendingCommit { None, Completed, Discarded, Failed };

// Completes the commit of a record left behind: every temporary it names that still exists is
// renamed over its target, the folder synced and the record removed. A record that does not
// read as one this program wrote (damaged, or naming files it never would) is discarded and
// renames nothing. Failed keeps the record for the next try; `failure` says why.
PendingCommit CompletePendingCommit(const QString& dataDir, WriteFailure& failure);

}  // namespace dalvo
