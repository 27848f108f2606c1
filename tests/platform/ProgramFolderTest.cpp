// The program folder rule shared by the program and dalvo-cli.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "platform/ProgramFolder.h"
#include "support/CliRunner.h"
#include "support/ProcessFixture.h"
#include "support/TempDir.h"

using namespace dalvo;
using namespace dalvo::test;

TEST(ProgramFolder, HomeOptionThenAFolderWithItsSettingsFileThenTheUsersDataFolder) {
  TempDir dir;
  const QString setUp = dir.file("lab");
  const QString bare = dir.file("bare");
  const QString userData = dir.file("share/Dalvo");
  QDir().mkpath(setUp);
  QDir().mkpath(bare);
  writeBytes(setUp + "/Dalvo25.ini", "[Config]\r\nLangId=Eng\r\n");
  const struct { QString home, current, expected; } cases[] = {
      {"", setUp, setUp},
      {"", bare, userData},
      {bare, setUp, bare},
      {"../lab/", bare, setUp},  // a relative --home is taken from the current folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.home + " in " + c.current).toStdString());
    EXPECT_EQ(ChooseProgramFolder(c.home, c.current, userData), QDir::cleanPath(c.expected));
  }
}

// dalvo-cli started outside any program folder (from a desktop menu or a home folder) works in
// the user's data folder, where the program keeps its store too.
TEST(ProgramFolder, TheCommandLineToolFindsTheStoreInTheUsersDataFolder) {
  TempDir dir;
  const QString dataHome = dir.file("xdg");
  const QString store = dataHome + "/Dalvo/Data";
  QDir().mkpath(store);
  writeProcess(store, "200514_0930",
               "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\nPoint=0\n"
               "Period=10 sec\nAdapter01=0,4\n",
               {});
  const QString elsewhere = dir.file("elsewhere");
  QDir().mkpath(elsewhere);
  QProcess cli;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", dataHome);
  cli.setProcessEnvironment(env);
  cli.setWorkingDirectory(elsewhere);
  cli.start(cliPath(), {"--lang", "eng", "list"});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_TRUE(cli.readAllStandardOutput().contains("14 may 2020, 09:30:00"));
  EXPECT_TRUE(QDir(elsewhere).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) << "nothing written beside";
}
