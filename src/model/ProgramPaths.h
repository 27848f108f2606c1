// Where everything lives under the program folder.
#pragma once
#include <QString>

namespace dalvo {

class ProgramPaths {
 public:
  ProgramPaths() = default;
  // `root`: the program folder; a trailing separator is removed.
  explicit ProgramPaths(const QString& root);

  const QString& root() const { return root_; }
  QString dataDir() const { return root_ + QStringLiteral("/Data"); }
  QString configDir() const { return root_ + QStringLiteral("/Config"); }
  QString languageDir() const { return root_ + QStringLiteral("/Language"); }
  QString helpDir() const { return root_ + QStringLiteral("/Help"); }
  QString settingsFile() const { return root_ + QStringLiteral("/Dalvo25.ini"); }
  // Held by whichever program writes the store's data (StoreLock).
  QString storeLockFile() const { return root_ + QStringLiteral("/Store.lock"); }
  QString dimensionsFile() const { return configDir() + QStringLiteral("/Dimensions.ini"); }
  QString alarmFile() const { return configDir() + QStringLiteral("/Alarm.ini"); }
  QString aliasFile() const { return configDir() + QStringLiteral("/Alias.ini"); }
  QString scaleFile() const { return configDir() + QStringLiteral("/Scale.ini"); }
  QString reportsFile() const { return configDir() + QStringLiteral("/Reports.ini"); }
  QString graphSetFile(int n) const { return configDir() + QStringLiteral("/GrSet") + QString::number(n); }
  QString debugLog() const { return root_ + QStringLiteral("/Debug.log"); }
  QString flashDump() const { return root_ + QStringLiteral("/Flash.bin"); }
  QString alarmSound() const { return root_ + QStringLiteral("/Alarm.wav"); }
  QString screenshot() const { return root_ + QStringLiteral("/Screenshot.bmp"); }
  // Full path of a process's parameter file from its name ("200514_0930.ini").
  QString processFile(const QString& fileName) const { return dataDir() + QLatin1Char('/') + fileName; }

 private:
  QString root_;
};

}  // namespace dalvo
