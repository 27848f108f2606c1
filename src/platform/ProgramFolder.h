// Which folder is the program folder (Data/, Config/, Dalvo25.ini), by one rule for the program
// and dalvo-cli alike, so that both always see the same store.
#pragma once
#include <QString>

namespace dalvo {

// `homeOption` (--home DIR) when given; else `currentFolder` when it holds Dalvo25.ini (a
// folder the program was set up in, or one copied from another machine); else
// `userDataFolder`. A program started from the desktop menu thus never scatters folders into
// the home folder or writes beside its binary. The result is absolute and clean.
QString ChooseProgramFolder(const QString& homeOption, const QString& currentFolder, const QString& userDataFolder);

// The user's data folder of the program: "Dalvo" in the platform's data location
// (~/.local/share/Dalvo on Linux, or under $XDG_DATA_HOME).
QString UserDataFolder();

// The rule applied to the current folder and the user's data folder.
QString ProgramFolder(const QString& homeOption);

}  // namespace dalvo
