// Moving graph sets that older program versions kept in the settings file into their own
// files in the Config folder.
#pragma once

namespace dalvo {

class IniFile;
class ProgramPaths;

// Every section GrSet1..GrSet40 of `settings` with a non-empty Title or G1 is written to
// Config/GrSet<n> (non-empty keys only) and erased from `settings`. Returns the sets moved; a
// set whose file cannot be written stays in the settings file.
int MigrateGraphSets(IniFile& settings, const ProgramPaths& paths);

}  // namespace dalvo
