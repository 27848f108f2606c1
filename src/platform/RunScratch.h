// One scratch folder per run of a program, in the system's temporary folder, for writers whose
// libraries want files of their own (the XLSX and OpenDocument packages). A run that is killed
// cannot remove its folder; the next run removes every folder whose owner is gone, which the
// lock file inside each folder tells (the owner's process id, checked by the system's lock).
#pragma once
#include <QString>

namespace dalvo {

// This run's folder, made on first use (and abandoned ones of earlier runs removed then); empty
// when it cannot be made. Removed when the program ends normally.
QString RunScratchFolder();

// A QTemporaryDir template for one writer's scratch inside this run's folder ("<run>/NAME-XXXXXX"),
// or in the system's temporary folder when the run's folder cannot be made.
QString RunScratchTemplate(const QString& name);

// Removes the run folders in `parent` whose owner is gone; returns how many were removed. A
// folder still being set up by a live run (no lock file yet, made moments ago) is left alone.
int RemoveAbandonedRunFolders(const QString& parent);

// The prefix of every run folder's name, for tests and for people looking at /tmp.
inline constexpr char kRunFolderPrefix[] = "dalvo-run-";

}  // namespace dalvo
